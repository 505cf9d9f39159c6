#include "data/connection.h"
#include "data/dataerror.h"
#include "data/driverconf.h"
#include "data/odbc.h"
#include "data/serverprobe.h"

#include <QScopeGuard>
#include <atomic>

#ifndef BREVIO_ODBC_DRIVER
#define BREVIO_ODBC_DRIVER "FreeTDS"
#endif

namespace brevio {

const std::vector<ConnectionSetting> &Connection::settings()
{
    static const std::vector<ConnectionSetting> table = {
        {"ConnectionName", "MSSQLConnection"},
        {"DriverName", BREVIO_ODBC_DRIVER},
        {"LoginPrompt", "False"},
        {"Connected", "False"},
    };
    return table;
}

QString Connection::setting(const char *key)
{
    for (const ConnectionSetting &s : settings())
        if (qstrcmp(s.key, key) == 0)
            return QString::fromLatin1(s.value);
    return {};
}

// As defined; the start sequence and the domain switch overwrite the last four before every connect.
// The host and the password have no built-in value.
const std::vector<ConnectionSetting> &Connection::definedParams()
{
    static const std::vector<ConnectionSetting> table = {
        {"SchemaOverride", "%.dbo"},
        {"DriverUnit", "DBXDevartSQLServer"},
        {"DriverPackageLoader", "TDBXDynalinkDriverLoader,DBXCommonDriver160.bpl"},
        {"MetaDataPackageLoader", "TDBXDevartMSSQLMetaDataCommandFactory,DbxDevartSQLServerDriver160.bpl"},
        {"ProductName", "DevartSQLServer"},
        {"GetDriverFunc", "getSQLDriverSQLServer"},
        {"LibraryName", "dbexpsda40.dll"},
        {"VendorLib", "sqloledb.dll"},
        {"LibraryNameOsx", "libdbexpsda40.dylib"},
        {"VendorLibOsx", "sqloledb.dylib"},
        {"LocaleCode", "0000"},
        {"IsolationLevel", "ReadCommitted"},
        {"MaxBlobSize", "-1"},
        {"LongStrings", "True"},
        {"EnableBCD", "True"},
        {"FetchAll", "True"},
        {"ParamPrefix", "False"},
        {"UseUnicode", "True"},
        {"IPVersion", "IPv4"},
        {"UseQuoteChar", "True"},
        {"BlobSize", "-1"},
        {"HostName", ""},
        {"DataBase", "vantrel"},
        {"User_Name", "sistema"},
        {"Password", ""},
    };
    return table;
}

Connection::Connection()
{
    for (const ConnectionSetting &p : definedParams())
        m_params.setValue(QString::fromLatin1(p.key), QString::fromLatin1(p.value));
}

Connection::~Connection()
{
    disconnect();
}

namespace {
// FreeTDS ends a braced value at the first "};" and takes "}}" literally, while the ODBC rule (other
// drivers) doubles "}". Under either rule a value is passed intact or refused, never split into keys.
QString braced(const QString &key, const QString &value, bool freeTds)
{
    if (freeTds) {
        if (value.contains(QLatin1String("};")))
            throw DataError(QStringLiteral("The connection parameter %1 holds \"};\", which the driver cannot receive").arg(key));
        return QLatin1Char('{') + value + QLatin1Char('}');
    }
    QString doubled = value;
    doubled.replace(QLatin1Char('}'), QLatin1String("}}"));
    return QLatin1Char('{') + doubled + QLatin1Char('}');
}

struct StringKey {
    const char *odbcKey;
    const char *param;
};
// As SQL Server clients commonly wait: long enough for a busy server, short enough that a stalled one is reported.
std::atomic<int> loginTimeoutSeconds = 15;

const StringKey stringKeys[] = {
    {"SERVER", "HostName"},
    {"UID", "User_Name"},
    {"PWD", "PASSWORD"},
    {"DATABASE", "DATABASE"},
};

bool isFreeTds(const QString &driver)
{
    return driver.compare(QLatin1String("FreeTDS"), Qt::CaseInsensitive) == 0;
}
} // namespace

QString Connection::connectionString(const KeyValueList &params, const QString &driver, Encryption encryption,
                                     const QString &serverSection, int silenceSeconds)
{
    const bool freeTds = isFreeTds(driver);
    QString s = QStringLiteral("DRIVER=") + braced(QStringLiteral("DRIVER"), driver, freeTds) + QLatin1Char(';');
    if (!serverSection.isEmpty())
        s += QStringLiteral("SERVERNAME=") + braced(QStringLiteral("SERVERNAME"), serverSection, freeTds) + QLatin1Char(';');
    for (const StringKey &k : stringKeys) {
        const QString name = QString::fromLatin1(k.param);
        if (params.contains(name) && !(k.odbcKey == std::string_view("SERVER") && !serverSection.isEmpty()))
            s += QLatin1String(k.odbcKey) + QLatin1Char('=') + braced(name, params.value(name), freeTds) + QLatin1Char(';');
    }
    // SQL Server encrypts the statements too only for "require"; for "request" it encrypts the login alone.
    if (freeTds)
        s += encryption == Encryption::Session ? QStringLiteral("Encryption=require;") : QStringLiteral("Encryption=request;");
    // The driver counts the time without a byte from the server, then cancels the statement itself.
    if (freeTds && silenceSeconds > 0)
        s += QStringLiteral("Timeout=%1;").arg(silenceSeconds);
    // Large results arrive in fewer, larger packets (FreeTDS takes the size from the string, not the attribute).
    return s + QStringLiteral("TDS_Version=7.4;PacketSize=%1").arg(packetSize);
}

namespace {
// FreeTDS turns a server's "cannot encrypt" into its bare "connection failed" (20002), before any login was sent;
// a refused login or a timeout come with messages of their own and are not tried again.
bool refusedBeforeTheLogin(SQLHDBC dbc)
{
    constexpr SQLINTEGER connectionFailed = 20002;
    bool failed = false;
    for (SQLSMALLINT i = 1;; ++i) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        if (!odbc::succeeded(SQLGetDiagRecW(SQL_HANDLE_DBC, dbc, i, state, &native, nullptr, 0, &length)))
            return failed;
        if (native != 0 && native != connectionFailed)
            return false;
        failed = failed || native == connectionFailed;
    }
}
} // namespace

namespace {
// FreeTDS says only "connection failed" when it refused the server's encryption or certificate; a probe of our own
// tells the operator why, and whether the server simply cannot encrypt.
struct Refusal {
    bool fallBackToTheClear = false;
    QString text; ///< when not falling back
};
Refusal judgeRefusal(const QString &host, const SiteSettings &site, int timeout, const QString &driverText)
{
    const ServerProbe probe = probeServer(host, site.certificateAuthorities, timeout);
    switch (probe.outcome) {
    case ServerProbe::Outcome::CannotEncrypt:
        if (site.encryption == SiteSettings::Encryption::Prefer)
            return {true, {}};
        return {false, QStringLiteral("A conexão foi recusada: o servidor não oferece criptografia, e o arquivo de "
                                      "inicialização a exige (CRIPTOGRAFIA=exigir).\n") + driverText};
    case ServerProbe::Outcome::CertificateRefused:
        return {false, QStringLiteral("A conexão foi recusada: ") + probe.reason + QLatin1Char('\n') + driverText};
    default:
        return {false, driverText};
    }
}
} // namespace

void Connection::connect()
{
    if (isConnected())
        return;
    // the login prompt is off: the driver must never ask
    const QString driver = setting("DriverName");
    const SiteSettings site = m_site;
    const QString host = m_params.value(QStringLiteral("HostName"));
    const bool freeTds = isFreeTds(driver);
    const bool checked = freeTds && !site.certificateAuthorities.isEmpty();
    const QString section = checked ? trustedServerSection(host, site.certificateAuthorities) : QString();
    const QString session = connectionString(m_params, driver, Encryption::Session, section, site.silenceSeconds);
    // A server that cannot encrypt is asked again in the clear when the site allows it. Someone on the path can make
    // any server seem so: the operator is shown that the session is in the clear.
    const QString fallback = connectionString(m_params, driver, Encryption::WhenAvailable, section, site.silenceSeconds);
    const bool judged = freeTds && (checked || site.encryption == SiteSettings::Encryption::Require);
    const int timeout = loginTimeoutSeconds;
    // shared: a cancelled connect's job runs on after the asker stopped waiting
    const auto inClear = std::make_shared<std::atomic<bool>>(false);
    auto link = std::make_unique<Link>();
    link->run(Link::Kind::Connect, [=](SQLHDBC &handle, LinkWork &) {
        SQLHDBC dbc = SQL_NULL_HDBC;
        const SQLHENV env = odbc::environment();
        odbc::check(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc), SQL_HANDLE_ENV, env, "No connection handle");
        SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(SQLULEN(timeout)), 0);
        const auto attempt = [dbc](const QString &text) {
            return SQLDriverConnectW(dbc, nullptr, const_cast<SQLWCHAR *>(odbc::wide(text)), SQLSMALLINT(text.size()),
                                     nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
        };
        const auto fail = [dbc](const QString &text) {
            SQLFreeHandle(SQL_HANDLE_DBC, dbc);
            throw DataError(text.isEmpty() ? QStringLiteral("The connection failed") : text);
        };
        SQLRETURN rc = attempt(session);
        if (!odbc::succeeded(rc) && freeTds && refusedBeforeTheLogin(dbc)) {
            const Refusal refusal = judged ? judgeRefusal(host, site, timeout, odbc::diagnostics(SQL_HANDLE_DBC, dbc))
                                           : Refusal{true, {}};
            if (!refusal.fallBackToTheClear)
                fail(refusal.text);
            rc = attempt(fallback);
            *inClear = true;
        }
        if (!odbc::succeeded(rc))
            fail(odbc::diagnostics(SQL_HANDLE_DBC, dbc));
        handle = dbc;
    });
    m_link = std::move(link);
    m_lost = false;
    m_encrypted = !*inClear;
    if (m_connected)
        m_connected(m_encrypted);
}

namespace {
const QString lostLine = QStringLiteral("A conexão com o servidor foi perdida.");

// FreeTDS reports a broken socket with these texts when it gives no connection-class state.
bool tellsOfBrokenLink(const QString &text)
{
    return text.contains(QLatin1String("Communication link failure")) || text.contains(QLatin1String("Unknown error"));
}

bool linkDead(SQLHDBC dbc)
{
    SQLUINTEGER dead = SQL_CD_FALSE;
    return dbc && odbc::succeeded(SQLGetConnectAttr(dbc, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)) && dead == SQL_CD_TRUE;
}
} // namespace

void Connection::reconnect()
{
    m_link.reset();
    m_lost = false;
    try {
        connect();
    } catch (const Cancelled &) {
        m_lost = true;
        throw;
    } catch (const DataError &e) {
        m_lost = true;
        throw DataError(QStringLiteral("Não foi possível reconectar ao servidor.\n") + e.text());
    }
}

void Connection::run(const Link::Job &job)
{
    // what the window does while it waits must not send a statement of its own in between
    if (m_busy)
        throw DataError(QStringLiteral("O servidor ainda atende a pesquisa anterior."));
    m_busy = true;
    const auto idle = qScopeGuard([this] { m_busy = false; });
    // A server found gone only now is news to the operator, who has not yet been told it was lost.
    const bool goneMeanwhile = m_link && m_link->serverHungUp();
    if (goneMeanwhile)
        m_lost = true;
    if (m_lost) {
        try {
            reconnect();
        } catch (const Cancelled &) {
            throw;
        } catch (const DataError &e) {
            if (goneMeanwhile)
                throw ConnectionLost(lostLine + QLatin1Char('\n') + e.text());
            throw;
        }
    }
    if (!m_link)
        throw DataError(QStringLiteral("The connection is not open"));
    try {
        // the state is read on the link's thread, where the failure happened
        m_link->run(Link::Kind::Statement, [job](SQLHDBC &dbc, LinkWork &work) {
            try {
                job(dbc, work);
            } catch (const ConnectionLost &) {
                throw;
            } catch (const ServerSilent &) {
                throw;
            } catch (const DataError &e) {
                if (linkDead(dbc) || tellsOfBrokenLink(e.text()))
                    throw ConnectionLost(e.text());
                throw;
            }
        });
    } catch (const ServerSilent &) {
        // the driver gives a server that does not answer its cancel up, closing the connection: made anew next time
        if (!m_link->usable() || linkDead(m_link->handle())) {
            m_link.reset();
            m_lost = true;
        }
        throw;
    } catch (const ConnectionLost &e) {
        m_link.reset();
        m_lost = true;
        throw ConnectionLost(lostLine + QLatin1Char('\n') + e.text());
    } catch (...) {
        if (!m_link->usable()) {
            m_link.reset();
            m_lost = true;
        }
        throw;
    }
}

void Connection::setLoginTimeout(int seconds)
{
    loginTimeoutSeconds = seconds;
}

void Connection::setLogin(const QString &host, const QString &user, const QString &password,
                          const QString &database)
{
    m_params.setValue(QStringLiteral("HostName"), host);
    m_params.setValue(QStringLiteral("User_Name"), user);
    m_params.setValue(QStringLiteral("PASSWORD"), password);
    m_params.setValue(QStringLiteral("DATABASE"), database);
}

void Connection::disconnect()
{
    m_link.reset();
    m_lost = false;
}

void Connection::restore(const KeyValueList &params)
{
    m_link.reset();
    m_params = params;
    m_lost = true;
}

} // namespace brevio
