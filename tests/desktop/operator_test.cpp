/*
 * Desktop tests of what the operator does. One test switches domain while the relay holds the
 * login, cancels it with Escape and checks that the domain in use still answers. The Launches
 * fixture copies the built executable and the demo's INI into a temporary home and gives each
 * process the test's own XDG runtime and config folders. It counts each process's windows with
 * xdotool and the sockets in the runtime folder through /proc/net/unix. Its tests check that two
 * launches end with one window, one catalogue read and one new relay connection, and that the
 * second launch's trip reaches the first while its login is held.
 */
#include "controls/statementwaiter.h"
#include "data/clientdataset.h"
#include "desktopfixture.h"
#include "sql/statement.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QToolButton>

namespace brevio::test {
namespace {

using Operator = DesktopTest;

// A cancel is not a failure: the window goes on with the domain it had.
TEST_F(Operator, ADomainSwitchWhoseLoginIsCancelledKeepsTheDomainInUse)
{
    const QString inUse = child<QLabel>("lblDominioAtual")->text();
    auto *selector = child<QComboBox>("cmbDominios");
    // MatchFixedString makes the match ignore case. ASSERT_GT rules out both -1, which means not
    // found, and index 0.
    selector->setCurrentIndex(selector->findText(QStringLiteral("LOGÍSTICA IPÊ"), Qt::MatchFixedString));
    ASSERT_GT(selector->currentIndex(), 0);
    // With nothing forwarded, the login started by the switch gets no reply, so the progress
    // display stays up until Escape is pressed.
    relay->forward(false);
    Script script;
    // These steps run from the event loop inside the window's own wait, where this test's code
    // does not run.
    script.then([this] { input.click(child<QToolButton>("cxButton1")); })
        .waitFor(QStringLiteral("the progress display"), [] { return progressDisplay() != nullptr; })
        .then([this] { input.key(Qt::Key_Escape); })
        .waitFor(QStringLiteral("the box of the cancel"), [this] { return !boxes->texts().isEmpty(); });
    ASSERT_TRUE(script.run()) << script.failed().toStdString();
    EXPECT_EQ(boxes->texts(), QStringList{QStringLiteral("A troca de domínio foi cancelada. O domínio de trabalho "
                                                         "continua sendo %1.").arg(inUse)});
    EXPECT_FALSE(window->terminationRequested());
    EXPECT_EQ(child<QLabel>("lblDominioAtual")->text(), inUse);
    // The selector lists domains in upper case, so it is compared with inUse.toUpper().
    EXPECT_EQ(selector->currentText(), inUse.toUpper());

    // The domain in use answers the next search.
    relay->forward(true);
    // A fresh watcher means only boxes shown from here on are counted.
    boxes = std::make_unique<ModalWatcher>();
    // The window is activated only after the statement wait and the cancel box have gone.
    ASSERT_TRUE(waitUntil([] { return !waitingForStatement() && QApplication::activeModalWidget() == nullptr; }));
    window->activateWindow();
    retype(child<QLineEdit>("edtViagem"), QStringLiteral("1001"));
    input.key(Qt::Key_Return);
    auto *events = child<TVantClientDataSet>("cdsPrincipal");
    ASSERT_TRUE(waitUntil([events] { return events->isActive() && events->recordCount() > 0; }))
        << boxes->texts().join(u'\n').toStdString();
    EXPECT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join(u'\n').toStdString();
}

/// The built program, launched as the operator's console launches it, on this suite's display: a copy of the
/// executable with the demo's configuration file beside it, and the user's folders the test's own.
class Launches : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        // The copy is named brevio, and its INI sits beside it as brevio.INI.
        ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/brevio"), program));
        ASSERT_TRUE(QFile::copy(QDir(demo->path()).filePath(QStringLiteral("brevio.INI")), program + QStringLiteral(".INI")));
        // The fixture's own window has already logged in. Clearing the received statements and
        // noting the connection count leaves only what the launches cause.
        server->clearReceived();
        connectionsBefore = relay->connections();
    }
    void TearDown() override
    {
        // Any process still running is killed and waited for before the fixture's server goes.
        for (QProcess *p : {&first, &second})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished();
            }
        DesktopTest::TearDown();
    }

    void launch(QProcess &process, const QStringList &arguments) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Runtime and config both point at the test's folder, so the sockets the processes bind
        // can be counted there.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), user.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), user.path());
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        ASSERT_TRUE(process.waitForStarted());
    }
    /// The windows the process shows on the display, as the window manager sees them.
    static int shownWindows(const QProcess &process)
    {
        QProcess search;
        search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                 QStringLiteral("--pid"), QString::number(process.processId())});
        search.waitForFinished(30000);
        // xdotool prints one window id per line. If it fails or times out, the output is empty and
        // the count is 0.
        return int(QString::fromLatin1(search.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).size());
    }
    /// The sockets bound in the user's runtime folder: the window's listening one and one for each launch it took
    /// a connection from (Linux lists them in /proc/net/unix by path).
    int handOverSockets() const
    {
        QFile sockets(QStringLiteral("/proc/net/unix"));
        if (!sockets.open(QIODevice::ReadOnly))
            return -1;
        // Each socket bound in the folder shows its path in the file, so the count is the number
        // of occurrences of the folder followed by '/'. An unreadable file gives -1.
        return int(sockets.readAll().count(QFile::encodeName(user.path()) + '/'));
    }
    int catalogueReads() const { return statementsHeard(QStringLiteral("Dominio")); }

    QTemporaryDir home;
    QTemporaryDir user;
    const QString program = home.filePath(QStringLiteral("brevio"));
    int connectionsBefore = 0;
    QProcess first;
    QProcess second;
};

TEST_F(Launches, TwoAtOnceOpenOneWindow)
{
    launch(first, {});
    launch(second, {});
    ASSERT_TRUE(waitUntil([this] { return first.state() == QProcess::NotRunning || second.state() == QProcess::NotRunning; },
                          60000));
    // The launch that ended first is the one that handed over. The other must still run with a
    // window shown.
    QProcess &handed = first.state() == QProcess::NotRunning ? first : second;
    QProcess &opened = &handed == &first ? second : first;
    EXPECT_EQ(handed.exitCode(), 0) << handed.readAllStandardError().toStdString();
    ASSERT_TRUE(waitUntil([&opened] { return shownWindows(opened) > 0; }, 60000));
    EXPECT_EQ(opened.state(), QProcess::Running);
    // A single read of the domain catalogue means only one of the two processes logged in.
    EXPECT_EQ(catalogueReads(), 1);
    EXPECT_EQ(relay->connections() - connectionsBefore, 1) << "one window, one connection";
}

TEST_F(Launches, ASearchHandedOverDuringTheStartReachesTheWindowStarting)
{
    // The first launch's login is held, so the second launch arrives while the window is still
    // starting.
    relay->forward(false);
    launch(first, {});
    ASSERT_TRUE(waitUntil([this] { return relay->connections() > connectionsBefore; }, 60000)) << "no login under way";
    launch(second, {QStringLiteral("--viagem"), QStringLiteral("1001")});
    // The second launch has reached the window still starting, whose login is held; then the server answers.
    ASSERT_TRUE(waitUntil([this] { return handOverSockets() >= 2; }, 60000)) << handOverSockets();
    EXPECT_EQ(second.state(), QProcess::Running);
    relay->forward(true);
    ASSERT_TRUE(waitUntil([this] { return second.state() == QProcess::NotRunning; }, 60000));
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    ASSERT_TRUE(waitUntil([this] { return statementsHeard(QStringLiteral("Principal")) == 1; }, 60000));
    const QString events = sql::toPositional(sql::statementText(QStringLiteral("Principal")), true).text;
    for (const sim::Received &r : server->received())
        if (r.text == events) {
            // The first parameter is the trip given to the second launch as --viagem.
            EXPECT_EQ(r.params[0].value.toString(), QStringLiteral("1001"));
        }
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_GT(shownWindows(first), 0);
    EXPECT_EQ(relay->connections() - connectionsBefore, 1) << "one window, one connection";
}

} // namespace
} // namespace brevio::test
