#include "cleartext.h"
#include "fixture.h"
#include "relay.h"

#include <QProcess>

namespace brevio::sim::test {
namespace {

using brevio::test::passwordInClear;
using brevio::test::Relay;
using brevio::test::textInClear;

const Entry secretRow{QStringLiteral("SELECT N FROM SIGILO"), QStringLiteral("SELECT 42"), {{QStringLiteral("N"), SqlType::Int}}};

// FreeTDS's settings against a server that can encrypt, answered as SQL Server answers them: "request" (FreeTDS's
// default) gets the login encrypted and nothing else, "require" the whole session.
TEST_F(SimTest, EachEncryptionSettingHidesWhatSqlServerHidesForIt)
{
    server->addEntry(secretRow);
    struct Case {
        const char *setting;
        bool passwordInClear, statementInClear;
    };
    const Case cases[] = {{"off", true, true}, {"request", false, true}, {"require", false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setting);
        Relay relay(server->port());
        Odbc odbc;
        const QString setting = QStringLiteral(";Encryption=") + QLatin1String(c.setting);
        ASSERT_TRUE(odbc.connect(driverString(relay.port(), login, password, database) + setting)) << odbc.diagnostics().toStdString();
        for (int twice = 0; twice < 2; ++twice) { // the session stays in step after the login's encryption ended
            odbc.newStatement();
            ASSERT_TRUE(run(odbc, secretRow.statement)) << odbc.diagnostics().toStdString();
            EXPECT_EQ(odbc.fetchAll(), (std::vector<QStringList>{{QStringLiteral("42")}}));
        }
        const QByteArray wire = relay.recorded();
        EXPECT_EQ(wire.contains(passwordInClear(password)), c.passwordInClear);
        EXPECT_EQ(wire.contains(textInClear(secretRow.statement)), c.statementInClear);
    }
}

// The standalone server offers TLS unless told not to; without it, a client that requires encryption is refused
// and one that takes it when available logs in as before.
TEST_F(SimTest, TheStandaloneServerOffersTlsUnlessStartedWithNoTls)
{
    struct Case {
        const char *what;
        QStringList options;
        bool requiredConnects;
    };
    const Case cases[] = {{"by default", {}, true}, {"--no-tls", {QStringLiteral("--no-tls")}, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QProcess sim;
        sim.start(QCoreApplication::applicationDirPath() + QStringLiteral("/brevio-centre-sim"),
                  QStringList{QStringLiteral("--data"), dir.path(), QStringLiteral("--port"), QStringLiteral("0")} + c.options);
        ASSERT_TRUE(sim.waitForStarted());
        while (!sim.canReadLine() && sim.waitForReadyRead(30000)) {}
        const auto port = quint16(QString::fromLatin1(sim.readLine()).trimmed().section(u':', -1).toUInt());
        ASSERT_NE(port, 0);
        Odbc required, available;
        EXPECT_EQ(required.connect(driverString(port, login, password, database) + QStringLiteral(";Encryption=require")),
                  c.requiredConnects) << required.diagnostics().toStdString();
        EXPECT_TRUE(available.connect(driverString(port, login, password, database) + QStringLiteral(";Encryption=request")))
            << available.diagnostics().toStdString();
        sim.terminate();
        EXPECT_TRUE(sim.waitForFinished());
    }
}

} // namespace
} // namespace brevio::sim::test
