#pragma once
#include "config/keyvaluelist.h"
#include "config/sitesettings.h"
#include "data/link.h"

#include <QString>
#include <functional>
#include <memory>

namespace brevio {

/// One defined setting or parameter of the connection.
struct ConnectionSetting {
    const char *key;
    const char *value;
};

/// The connection scnPrincipal: its defined settings, its key=value parameter list and one ODBC link.
/// connect() and disconnect() throw DataError with the driver's text; no login dialog is ever shown.
/// The link's work runs on a thread of its own while the asking thread waits through the installed wait.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    static const std::vector<ConnectionSetting> &settings();
    /// A defined setting's value ("DriverName" is the ODBC driver's name).
    static QString setting(const char *key);
    static const std::vector<ConnectionSetting> &definedParams();
    /// The network packet size asked for at every connect: the largest that SQL Server grants.
    static constexpr int packetSize = 32767;

    KeyValueList &params() { return m_params; }
    /// Sets HostName, User_Name, PASSWORD and DATABASE in that order; an empty value removes the parameter.
    void setLogin(const QString &host, const QString &user, const QString &password, const QString &database);
    const KeyValueList &params() const { return m_params; }
    /// How the site wants the server reached, for every connect from then on (the configuration file's keys).
    void setSite(const SiteSettings &site) { m_site = site; }
    const SiteSettings &site() const { return m_site; }
    /// Encrypts the whole session. A server that cannot encrypt is reached in the clear when the site prefers
    /// encryption, and refused when it requires it; with certificate authorities, a certificate that does not chain
    /// to them or does not name the host refuses the connection. A refusal's text says why in Portuguese.
    /// Throws Cancelled when the operator cancelled the login.
    void connect();
    /// False when the connection made last carries its statements in the clear (the server could not encrypt).
    bool encrypted() const { return m_encrypted; }
    /// Called on the connecting thread after every connect that succeeded, the reconnects of run() included.
    void setConnectedHandler(std::function<void(bool encrypted)> handler) { m_connected = std::move(handler); }
    void disconnect();
    /// Takes params back in place of the login that was set, and leaves the connection to be made with them by
    /// the next run(): what a cancelled login leaves of the connection it was to replace.
    void restore(const KeyValueList &params);
    /// Connected, or lost and to be reconnected by the next run().
    bool isConnected() const { return m_link || m_lost; }
    /// The ODBC connection handle while no work runs; null while disconnected.
    void *handle() const { return m_link ? m_link->handle() : nullptr; }

    /// Runs job on the link, first reconnecting with the same parameters when the server was lost (a server that
    /// hung up while idle counts as lost). A failure that shows the server gone throws ConnectionLost, whose text
    /// starts with a line saying so; a failed reconnect throws DataError saying so. Nothing is re-sent on its own.
    void run(const Link::Job &job);

    /// What FreeTDS is asked to encrypt; other drivers encrypt by their own default.
    enum class Encryption {
        Session,       ///< the login and every statement; a server that cannot encrypt refuses the connection
        WhenAvailable, ///< the login when the server can; SQL Server then sends the statements in the clear
    };
    /// The ODBC connection string built from HostName ("host" or "host,port"), User_Name, PASSWORD and
    /// DATABASE, asking for packets of packetSize bytes and for the encryption given; every value is brace-quoted
    /// so that none can add or replace a key. A serverSection of the driver's own file, when given, names the server
    /// instead of HostName; silenceSeconds > 0 bounds how long a statement waits without a byte from the server.
    /// Throws DataError (naming the key, never the value) for a value the driver cannot receive intact.
    static QString connectionString(const KeyValueList &params, const QString &driver,
                                    Encryption encryption = Encryption::Session, const QString &serverSection = {},
                                    int silenceSeconds = 0);

    /// Seconds every connect from then on waits for a server to answer the login (15 unless a test shortens it);
    /// a stalled server then fails the connect with the driver's "Timeout expired". Statements are bounded by the
    /// site's silenceSeconds instead.
    static void setLoginTimeout(int seconds);

private:
    void reconnect();
    KeyValueList m_params;
    SiteSettings m_site;
    std::function<void(bool)> m_connected;
    bool m_encrypted = true;
    std::unique_ptr<Link> m_link;
    bool m_lost = false;
    bool m_busy = false;
};

} // namespace brevio
