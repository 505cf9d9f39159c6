/*
 * Checks the simulated server's login handling through a real ODBC connection. Each LoginCase
 * connects with its own credentials and database. A refused login must report the expected native
 * error and message in the driver's diagnostics. A second database with its own account is created
 * first, to show that an account belonging to another database is refused. The last test checks
 * that the driver's current catalog is set from the login reply alone, with no statement sent to
 * the server.
 */
#include "fixture.h"

namespace brevio::sim::test {
namespace {

// One login attempt. text is looked for on the diagnostic line that carries native, so both must
// sit in the same record.
struct LoginCase {
    const char *what;
    QString login, password, database;
    SQLINTEGER native; ///< 0: accepted; else the driver's first diagnostic record
    const char *text;
    const char *alsoCannotOpen = nullptr; ///< the database's error that SQL Server sends before the login's
};

TEST_F(SimTest, LoginIsCheckedAgainstTheDatabasesOwnAccounts)
{
    // A second database whose account 'outro' must not open the fixture's database, which shows
    // that accounts are looked up per database.
    createDatabase(dir.path(), QStringLiteral("outra"), QStringLiteral("outro"), QStringLiteral("x"));
    const LoginCase cases[] = {
        {"right login", login, password, database, 0, ""},
        {"login names ignore case", login.toUpper(), password, database, 0, ""},
        {"wrong password", login, QStringLiteral("senha-forte1"), database, 18456, "Login failed for user 'operador'."},
        {"unknown login", QStringLiteral("ninguem"), password, database, 18456, "Login failed for user 'ninguem'."},
        {"account of another database", QStringLiteral("outro"), QStringLiteral("x"), database, 18456, "Login failed for user 'outro'."},
        {"unknown database", login, password, QStringLiteral("nenhuma"), 18456, "Login failed for user 'operador'.",
         "Cannot open database \"nenhuma\" requested by the login. The login failed."},
    };
    for (const LoginCase &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh Odbc for each case, so the diagnostics of one attempt never show up in the next.
        Odbc odbc;
        const bool accepted = odbc.connect(driverString(server->port(), c.login, c.password, c.database));
        // The diagnostics are streamed on failure, so a wrong acceptance or refusal shows what the
        // driver reported.
        EXPECT_EQ(accepted, c.native == 0) << odbc.diagnostics().toStdString();
        if (c.native == 0) continue;
        EXPECT_EQ(odbc.lastNative(), c.native);
        const QString diagnostics = odbc.diagnostics();
        const QStringList lines = diagnostics.split(QLatin1Char('\n'));
        // Returns the index of the first line whose ' native ' field and message both match, or
        // -1. The surrounding spaces keep 18456 from matching inside a longer number.
        auto lineOf = [&](SQLINTEGER native, const char *text) {
            for (qsizetype i = 0; i < lines.size(); ++i)
                if (lines[i].contains(QStringLiteral(" %1 ").arg(native)) && lines[i].contains(QLatin1String(text))) return i;
            return qsizetype(-1);
        };
        EXPECT_GE(lineOf(c.native, c.text), 0) << diagnostics.toStdString();
        // With alsoCannotOpen unset, the search falls back to any 'Cannot open' text under 4060,
        // so such a record must be absent. With it set, that exact record must be present.
        EXPECT_EQ(lineOf(4060, c.alsoCannotOpen ? c.alsoCannotOpen : "Cannot open") >= 0, c.alsoCannotOpen != nullptr)
            << diagnostics.toStdString();
    }
}

TEST_F(SimTest, DriverLearnsItsDatabaseFromTheLoginReply)
{
    auto odbc = connected();
    EXPECT_EQ(odbc->currentDatabase(), database);
    EXPECT_TRUE(server->received().empty()); // FreeTDS asked nothing to find it out
}

} // namespace
} // namespace brevio::sim::test
