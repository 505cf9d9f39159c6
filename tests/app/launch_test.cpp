#include "windowfixture.h"

#include "config/cipher.h"
#include "relay.h"
#include "sql/statement.h"

#include <QFile>
#include <QProcess>

namespace brevio::test {
namespace {

/// The program itself, started as the operator's console starts it: a copy of the executable (the build's
/// neighbour of this test's) with its configuration file beside it, on a centre served by this test.
class Launch : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        addDomain(1, QStringLiteral("Matriz"), configDatabase, configLogin, configPassword);
        fixture(configDatabase, QStringLiteral("INSERT INTO EVENTOS (CDEVENTO, DSEVENTO) VALUES (3001, 'Saída de alvo')"));
        for (int trip : {1001, 1002})
            fixture(configDatabase, QStringLiteral(R"(
                INSERT INTO VIAGEM (CDVIAG, CDCLI, CDVEIC) VALUES (%1, 5, 7);
                INSERT INTO MONITORACAO (CDMONIT, CDVIAG, CDVEIC, NRPLACAVEIC) VALUES (%1, %1, 7, 'ABC1D23');
                INSERT INTO MONITEVT (CDMONITEVT, CDMONIT, CDVIAG, CDEVENTO, DTEVT) VALUES (%1, %1, %1, 3001, '2026-11-05 12:00:00.000');
            )").arg(trip));
        ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/brevio"), program));
        writeConfiguration(server->port());
    }

    /// The program's configuration file, naming the server at port.
    void writeConfiguration(quint16 port) const
    {
        QFile ini(program + QStringLiteral(".INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(QStringLiteral("SENHA=%1\r\nSERVIDOR=127.0.0.1,%2\r\nUSUARIO=%3\r\nALIASNAME=%4\r\n")
                      .arg(CryptText(configPassword, cipherKey(), true), QString::number(port), configLogin,
                           configDatabase)
                      .toLatin1());
    }

    void TearDown() override
    {
        for (QProcess *p : {&first, &second, &third})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished();
            }
        WindowTest::TearDown();
    }

    /// The user's own folders are the test's: the hand-over socket, the remembered layout.
    void start(QProcess &process, const QStringList &arguments) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), runtime.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        ASSERT_TRUE(process.waitForStarted());
    }

    /// The trips that the event list was opened for, in the order the searches arrived.
    QStringList searchedTrips() const
    {
        const QString events = sql::toPositional(sql::statementText(QStringLiteral("Principal")), true).text;
        QStringList trips;
        for (const sim::Received &r : server->received())
            if (r.text == events)
                trips << r.params[0].value.toString();
        return trips;
    }
    int catalogueReads() const
    {
        const QString catalogue = sql::statementText(QStringLiteral("Dominio")).trimmed();
        const std::vector<sim::Received> received = server->received();
        return int(std::count_if(received.begin(), received.end(),
                                 [&](const sim::Received &r) { return r.text.trimmed() == catalogue; }));
    }

    QTemporaryDir runtime;
    const QString program = dir.filePath(QStringLiteral("brevio"));
    QProcess first;
    QProcess second;
    QProcess third;
};

TEST_F(Launch, TheFirstWindowSearchesAndASecondLaunchHandsItsSearchOver)
{
    start(first, {QStringLiteral("--viagem"), QStringLiteral("1001")});
    QTRY_COMPARE_WITH_TIMEOUT(searchedTrips(), QStringList{QStringLiteral("1001")}, 30000);

    start(second, {QStringLiteral("--viagem"), QStringLiteral("1002")});
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    QTRY_COMPARE_WITH_TIMEOUT(searchedTrips(), (QStringList{QStringLiteral("1001"), QStringLiteral("1002")}), 30000);
    EXPECT_EQ(catalogueReads(), 1); // one window, one connection
    EXPECT_EQ(first.state(), QProcess::Running);
}

// The window claims the hand-over before its start sequence: a launch while its login waits goes to it.
TEST_F(Launch, ALaunchDuringTheFirstWindowsStartWaitsForThatWindow)
{
    Relay relay(server->port());
    writeConfiguration(relay.port());
    relay.forward(false);
    start(first, {QStringLiteral("--viagem"), QStringLiteral("1001")});
    QTRY_COMPARE_WITH_TIMEOUT(relay.connections(), 1, 30000); // the first window's login is under way

    start(second, {QStringLiteral("--viagem"), QStringLiteral("1002")});
    relay.forward(true);
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    QTRY_COMPARE_WITH_TIMEOUT(searchedTrips(), (QStringList{QStringLiteral("1001"), QStringLiteral("1002")}), 30000);
    EXPECT_EQ(relay.connections(), 1); // one window, one connection
    EXPECT_EQ(catalogueReads(), 1);
}

// Launched together, one opens the window and the other hands its search to it; once that window is gone the
// next launch opens a window again, and the one after reaches it.
TEST_F(Launch, LaunchesAtOnceOpenOneWindowAndAWindowGoneLeavesNoneUnreachable)
{
    start(first, {QStringLiteral("--viagem"), QStringLiteral("1001")});
    start(second, {QStringLiteral("--viagem"), QStringLiteral("1002")});
    QTRY_VERIFY_WITH_TIMEOUT(first.state() == QProcess::NotRunning || second.state() == QProcess::NotRunning, 60000);
    QProcess &handed = first.state() == QProcess::NotRunning ? first : second;
    QProcess &window = &handed == &first ? second : first;
    EXPECT_EQ(handed.exitCode(), 0) << handed.readAllStandardError().toStdString();
    QTRY_COMPARE_WITH_TIMEOUT(searchedTrips().size(), 2, 60000);
    EXPECT_EQ(catalogueReads(), 1);
    EXPECT_EQ(window.state(), QProcess::Running);

    // Gone without closing its socket, as a window that crashed.
    window.kill();
    window.waitForFinished();
    server->clearReceived();
    start(window, {QStringLiteral("--viagem"), QStringLiteral("1001")});
    QTRY_COMPARE_WITH_TIMEOUT(searchedTrips(), QStringList{QStringLiteral("1001")}, 30000);
    start(third, {QStringLiteral("--viagem"), QStringLiteral("1002")});
    ASSERT_TRUE(third.waitForFinished(30000));
    EXPECT_EQ(third.exitCode(), 0) << third.readAllStandardError().toStdString();
    QTRY_COMPARE_WITH_TIMEOUT(searchedTrips().size(), 2, 30000);
    EXPECT_EQ(catalogueReads(), 1);
}

TEST_F(Launch, BadArgumentsEndWithAMessageAndExitCodeTwo)
{
    start(first, {QStringLiteral("--placa"), QStringLiteral("ABC1D2")});
    ASSERT_TRUE(first.waitForFinished(30000));
    EXPECT_EQ(first.exitCode(), 2);
    EXPECT_TRUE(QString::fromLocal8Bit(first.readAllStandardError())
                    .contains(QStringLiteral("--placa espera uma placa como ABC1D23 ou ABC-1D23, não \"ABC1D2\".\n")));
    EXPECT_TRUE(server->received().empty()); // no connection was made

    // The help needs no display: a terminal without one still prints it.
    QProcessEnvironment headless = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        headless.remove(QString::fromLatin1(name));
    second.setProcessEnvironment(headless);
    second.start(program, {QStringLiteral("--help")});
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(second.readAllStandardOutput().startsWith("Uso: brevio [opções]"));
}

} // namespace
} // namespace brevio::test
