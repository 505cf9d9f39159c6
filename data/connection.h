#pragma once
#include "config/keyvaluelist.h"

#include <QString>

namespace brevio {

/// One defined setting or parameter of the connection.
struct ConnectionSetting {
    const char *key;
    const char *value;
};

/// The connection scnPrincipal: its defined settings, its key=value parameter list and one ODBC link.
/// connect() and disconnect() throw DataError with the driver's text; no login dialog is ever shown.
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
    void connect();
    void disconnect();
    bool isConnected() const { return m_dbc != nullptr; }
    /// The ODBC connection handle; null while disconnected.
    void *handle() const { return m_dbc; }

    /// The ODBC connection string built from HostName ("host" or "host,port"), User_Name, PASSWORD and
    /// DATABASE, asking for packets of packetSize bytes; every value is brace-quoted so that none can add or replace a key.
    /// Throws DataError (naming the key, never the value) for a value the driver cannot receive intact.
    static QString connectionString(const KeyValueList &params, const QString &driver);

    /// Seconds every connect from then on waits for a server to answer the login (15 unless a test shortens it);
    /// a stalled server then fails the connect with the driver's "Timeout expired". Statements have no timeout.
    static void setLoginTimeout(int seconds);

private:
    KeyValueList m_params;
    void *m_dbc = nullptr;
};

} // namespace brevio
