/*
 * Tests Connection's built-in parameters, the connection string it builds and real logins through
 * the simulated server. Every value is wrapped in braces so that a semicolon inside it cannot add
 * a key. For FreeTDS a value holding "};" is refused, and other drivers double each closing brace.
 * The login tests check that the driver's error text is kept and that passwords with semicolons or
 * braces log in to the named database.
 */
#include "data/dataerror.h"
#include "datafixture.h"

namespace brevio::test {
namespace {

// Builds the four keys Connection reads; an empty value is expected to remove its key, so ""
// leaves it out of the string.
KeyValueList params(const QString &host, const QString &user, const QString &password, const QString &database)
{
    KeyValueList p;
    p.setValue(QStringLiteral("HostName"), host);
    p.setValue(QStringLiteral("User_Name"), user);
    p.setValue(QStringLiteral("PASSWORD"), password);
    p.setValue(QStringLiteral("DATABASE"), database);
    return p;
}

TEST(ConnectionDefinition, HasNoBuiltInHostOrPasswordAndKeysIgnoreCase)
{
    Connection c;
    EXPECT_FALSE(c.params().contains(QStringLiteral("HostName")));
    EXPECT_FALSE(c.params().contains(QStringLiteral("PASSWORD")));
    EXPECT_EQ(c.params().value(QStringLiteral("DATABASE")), QStringLiteral("vantrel"));
    EXPECT_EQ(c.params().value(QStringLiteral("user_name")), QStringLiteral("sistema"));
    // Setting an empty value removes the key, and the lookup ignores case: "DATABASE" is gone when
    // asked for as "DataBase".
    c.params().setValue(QStringLiteral("DATABASE"), QString());
    EXPECT_FALSE(c.params().contains(QStringLiteral("DataBase")));
    EXPECT_FALSE(c.isConnected());
}

TEST(ConnectionString, EveryValueIsBracedAndNoneCanAddAKey)
{
    struct Case {
        const char *what;
        KeyValueList params;
        const char *driver;
        QString expected; ///< empty: refused
    };
    // Only the FreeTDS strings carry Encryption=require. For "a}b}" FreeTDS reads braces literally
    // until "};", so the value passes unchanged. For "a};DATABASE=x" the same rule would end the
    // password early, so FreeTDS refuses it, while the other driver doubles each "}".
    const Case cases[] = {
        {"plain", params("127.0.0.1,14330", "u", "p", "centro"), "FreeTDS",
         "DRIVER={FreeTDS};SERVER={127.0.0.1,14330};UID={u};PWD={p};DATABASE={centro};Encryption=require;TDS_Version=7.4;PacketSize=32767"},
        {"removed keys are left out", params("h", "u", "", ""), "FreeTDS", "DRIVER={FreeTDS};SERVER={h};UID={u};Encryption=require;TDS_Version=7.4;PacketSize=32767"},
        {"semicolons stay inside the braces", params("h", "u", "p;DATABASE=x", "d"), "FreeTDS",
         "DRIVER={FreeTDS};SERVER={h};UID={u};PWD={p;DATABASE=x};DATABASE={d};Encryption=require;TDS_Version=7.4;PacketSize=32767"},
        {"FreeTDS takes a lone } literally", params("h", "u", "a}b}", "d"), "FreeTDS",
         "DRIVER={FreeTDS};SERVER={h};UID={u};PWD={a}b}};DATABASE={d};Encryption=require;TDS_Version=7.4;PacketSize=32767"},
        {"FreeTDS cannot receive };", params("h", "u", "a};DATABASE=x", "d"), "FreeTDS", {}},
        {"other drivers double }", params("h", "u", "a};DATABASE=x", "d"), "ODBC Driver 18 for SQL Server",
         "DRIVER={ODBC Driver 18 for SQL Server};SERVER={h};UID={u};PWD={a}};DATABASE=x};DATABASE={d};TDS_Version=7.4;PacketSize=32767"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // An empty expected string marks a refusal: the error names the PASSWORD key but must not
        // repeat the password itself.
        if (c.expected.isEmpty()) {
            try {
                Connection::connectionString(c.params, QLatin1String(c.driver));
                ADD_FAILURE() << "accepted";
            } catch (const DataError &e) {
                EXPECT_TRUE(e.text().contains(QLatin1String("PASSWORD")));
                EXPECT_FALSE(e.text().contains(QLatin1String("a};DATABASE"))) << "the password leaked";
            }
        } else {
            EXPECT_EQ(Connection::connectionString(c.params, QLatin1String(c.driver)), c.expected);
        }
    }
}

TEST_F(DataTest, FailedConnectionsCarryTheDriversText)
{
    struct Case {
        const char *what;
        QString host, user, password, database;
        const char *text;
    };
    // The server is reached as "host,port", the form the connection string's SERVER value takes.
    const QString here = QStringLiteral("127.0.0.1,%1").arg(server->port());
    const Case cases[] = {
        {"nobody listens", QStringLiteral("127.0.0.1,1"), login, secret, centre, "Unable to connect"},
        {"unknown login", here, QStringLiteral("ninguem"), secret, centre, "Login failed for user 'ninguem'."},
        {"wrong password", here, login, QStringLiteral("errada"), centre, "Login failed for user 'operador'."},
        {"unknown database", here, login, secret, QStringLiteral("nenhuma"), "Cannot open database \"nenhuma\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Connection other;
        // The fixture's login is applied first, then the host is overridden, so each case differs
        // only in the field it breaks.
        setLogin(other, c.user, c.password, c.database);
        other.params().setValue(QStringLiteral("HostName"), c.host);
        try {
            other.connect();
            ADD_FAILURE() << "connected";
        } catch (const DataError &e) {
            EXPECT_TRUE(e.text().contains(QLatin1String(c.text))) << e.what();
        }
        EXPECT_FALSE(other.isConnected());
    }
}

// With a second database whose account has the password's first part, a split password would log in there.
TEST_F(DataTest, APasswordCannotChangeTheDatabase)
{
    // Were the semicolon to split the value, the driver would log in as "intruso" with "Senha" to
    // "outra", which also exists.
    const QString tricky = QStringLiteral("Senha;DATABASE=outra");
    sim::createDatabase(dir.path(), QStringLiteral("outra"), QStringLiteral("intruso"), QStringLiteral("Senha"));
    sim::createDatabase(dir.path(), QStringLiteral("tricky"), QStringLiteral("intruso"), tricky);
    Connection c;
    setLogin(c, QStringLiteral("intruso"), tricky, QStringLiteral("tricky"));
    c.connect();
    TVantClientDataSet ds(&c);
    server->addEntry({QStringLiteral("SELECT 1 AS UM"), QStringLiteral("SELECT 1 AS UM"), {{QStringLiteral("UM"), sim::SqlType::Int}}});
    ds.setCommandText(QStringLiteral("SELECT 1 AS UM"));
    ds.open();
    ASSERT_FALSE(server->received().empty());
    // The server records which database the statement reached; it must be the named one, not the
    // one inside the password.
    EXPECT_EQ(server->received().back().database, QStringLiteral("tricky"));

    c.disconnect();
    EXPECT_FALSE(c.isConnected());
    // Disconnecting leaves the rows that were already fetched in the data set.
    EXPECT_EQ(ds.recordCount(), 1) << "disconnecting leaves the rows held";
}

// Braces are the quoting of the connection string: a password holding them must still log in.
TEST_F(DataTest, APasswordWithBracesLogsIn)
{
    const QString passwords[] = {QStringLiteral("a}b"), QStringLiteral("a}b}"), QStringLiteral("{x}"), QStringLiteral("a}}b")};
    int n = 0;
    for (const QString &password : passwords) {
        SCOPED_TRACE(password.toStdString());
        // Each password gets its own database, so every case creates a fresh account.
        const QString database = QStringLiteral("chaves%1").arg(++n);
        sim::createDatabase(dir.path(), database, QStringLiteral("chaves"), password);
        Connection c;
        setLogin(c, QStringLiteral("chaves"), password, database);
        EXPECT_NO_THROW(c.connect());
        EXPECT_TRUE(c.isConnected());
    }
}

} // namespace
} // namespace brevio::test
