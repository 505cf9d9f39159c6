/*
 * Checks how the window behaves while a statement is slow, cancelled or cut off. It must keep
 * painting, show a progress display, cancel quickly, close within a second, and reconnect after
 * the server is lost or restarted. Tests hold the simulated server's replies and act from
 * whenProgressShows once the progress display appears. Afterwards they inspect the modal boxes,
 * the received statements and the events list. One test puts a Relay between window and server and
 * stops it forwarding to make the connection silent. Tests call start() themselves so that test
 * can point windowPort at the relay first.
 */
#include "controls/statementwaiter.h"
#include "progresswatch.h"
#include "relay.h"
#include "searchfixture.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

namespace brevio::test {
namespace {

const QString cancelled = QStringLiteral("A pesquisa foi cancelada.");
const QString lostLine = QStringLiteral("A conexão com o servidor foi perdida.");

// Counts the paint events that reach a window's widgets.
class PaintCounter : public QObject {
public:
    // Installed on the application so it sees events for every widget. The destructor removes it,
    // and copying is deleted so one object owns the installation.
    explicit PaintCounter(QWidget *w) : m_window(w) { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    PaintCounter(const PaintCounter &) = delete;
    PaintCounter &operator=(const PaintCounter &) = delete;
    int paints = 0;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Adds one only for a paint event to a widget whose top-level window is the watched one.
        // Returning false lets every event through unchanged.
        paints += e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget *>(o)->window() == m_window;
        return false;
    }

private:
    QWidget *m_window;
};

class LongWork : public SearchTest {
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        // Trip 1001 gets two events, so a completed search lists 2 rows.
        fixture(configDatabase, QStringLiteral(R"(
            INSERT INTO VIAGEM (CDVIAG, CDCLI, CDVEIC, DSROTA) VALUES (1001, 5, 7, 'Curitiba - Santos');
            INSERT INTO MONITORACAO (CDMONIT, CDVIAG, CDVEIC, NRPLACAVEIC) VALUES (11, 1001, 7, 'ABC1D23');
            INSERT INTO EVENTOS (CDEVENTO, DSEVENTO) VALUES (3001, 'Saída de alvo');
            INSERT INTO MONITEVT (CDMONITEVT, CDMONIT, CDVIAG, CDEVENTO, DTEVT, CDPOS, CDALVO) VALUES
                (501, 11, 1001, 3001, '2026-03-05 10:00:00.000', NULL, NULL),
                (502, 11, 1001, 3001, '2026-03-05 12:00:00.000', NULL, NULL);
        )"));
    }
    void TearDown() override
    {
        // Restores the 5000 ms cancel-acknowledge wait that one test lowers to 300.
        setCancelAcknowledgeMilliseconds(5000);
        SearchTest::TearDown();
    }
    static QWidget *progressDisplay() { return shownProgressDisplay(); }
    static void clickCancelar(QWidget *display)
    {
        auto *button = display->findChild<QPushButton *>(QStringLiteral("cancelButton"));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void search()
    {
        // Backspaces until the trip field is empty so each call types 1001 into a clean field.
        while (!trip()->text().isEmpty())
            QTest::keyClick(trip(), Qt::Key_Backspace);
        type(trip(), QStringLiteral("1001"));
        pressEnter();
    }
    /// Restarts the centre on its port, as a server that was stopped and started again.
    void restartServer()
    {
        // The port is read before the old server is destroyed so the new one listens where the
        // window's connection points. recordReceived starts recording on the new instance.
        const quint16 port = server->port();
        server.reset();
        server = std::make_unique<sim::Server>(dir.path(), QStringLiteral("127.0.0.1"), port);
        server->recordReceived();
    }
};

// The keys pressed meanwhile are dropped by the platform, which the desktop suite sends through the X server.
TEST_F(LongWork, AHeldReplyKeepsTheWindowPaintingAndShowsProgress)
{
    start();
    server->holdReplies(true);
    PaintCounter counter(window.get());
    int paintsBefore = 0;
    bool painted = false;
    // When progress shows, notes the paints so far, asks the trip field to repaint and polls every
    // 5 ms. The first new paint releases the replies, so the search ends only if the window
    // painted during the wait.
    whenProgressShows([&](QWidget *) {
        paintsBefore = counter.paints;
        trip()->update();
        // released once the window painted again during the wait
        auto *paintWatch = new QTimer(window.get());
        QObject::connect(paintWatch, &QTimer::timeout, [&, paintWatch] {
            if (counter.paints == paintsBefore)
                return;
            painted = true;
            paintWatch->deleteLater();
            server->holdReplies(false);
        });
        paintWatch->start(5);
    });
    search();
    EXPECT_TRUE(painted);
    EXPECT_EQ(searches().size(), 1u);
    EXPECT_EQ(events()->recordCount(), 2);
    // Once the search is done, the progress display is gone.
    EXPECT_EQ(progressDisplay(), nullptr);
    EXPECT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join('\n').toStdString();
}

TEST_F(LongWork, CancelLeavesTheResultClosedRunsNoFollowUpAndTheNextSearchWorks)
{
    start();
    struct Case {
        const char *name;
        std::function<void(QWidget *display)> cancel;
    } cases[] = {
        {"the Cancelar button", [](QWidget *display) { clickCancelar(display); }},
        {"Esc", [](QWidget *display) { QTest::keyClick(display, Qt::Key_Escape); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server->clearReceived();
        boxes = std::make_unique<ModalWatcher>();
        server->holdReplies(true);
        QElapsedTimer sinceCancel;
        qint64 cancelMs = -1;
        // The elapsed time starts at the cancel and is read once search() returns, so it measures
        // cancel to usable window.
        whenProgressShows([&](QWidget *display) {
            sinceCancel.start();
            c.cancel(display);
        });
        search();
        cancelMs = sinceCancel.elapsed();
        // Replies are released only after the time is taken, so the late reply cannot affect it.
        server->holdReplies(false);
        EXPECT_LT(cancelMs, 500) << "from the cancel to a usable window";
        EXPECT_EQ(boxes->texts(), QStringList{cancelled});
        EXPECT_FALSE(events()->isActive());
        // Only the cancelled statement reached the server; the search's follow-up statements never
        // ran.
        EXPECT_EQ(server->received().size(), 1u) << "no follow-up step ran";

        boxes = std::make_unique<ModalWatcher>();
        // The same window must then search normally and list both events.
        search();
        EXPECT_EQ(events()->recordCount(), 2);
        EXPECT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join('\n').toStdString();
    }
}

TEST_F(LongWork, ClosingTheWindowDuringAStatementClosesItWithinASecond)
{
    start();
    server->holdReplies(true);
    QElapsedTimer sinceClose;
    whenProgressShows([&](QWidget *) {
        sinceClose.start();
        window->close();
    });
    search();
    // Waits up to 1000 ms for the window to hide while the reply is still held.
    QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 1000);
    EXPECT_LT(sinceClose.elapsed(), 1000);
    EXPECT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join('\n').toStdString();
}

TEST_F(LongWork, ASilentConnectionCancelledIsDroppedAndTheNextSearchReconnects)
{
    Relay relay(server->port());
    // The window connects through the relay, so stopping forwarding silences the link without
    // closing it.
    windowPort = relay.port();
    start();
    // 300 ms keeps the wait for an unconfirmed cancel short.
    setCancelAcknowledgeMilliseconds(300);
    relay.forward(false);
    whenProgressShows([](QWidget *display) { clickCancelar(display); });
    search();
    ASSERT_EQ(boxes->texts().size(), 1);
    EXPECT_TRUE(boxes->texts()[0].startsWith(QStringLiteral("A pesquisa foi cancelada, mas o servidor não confirmou")))
        << boxes->texts()[0].toStdString();

    // Forwarding again: the next search must drop the silent connection and reconnect.
    relay.forward(true);
    boxes = std::make_unique<ModalWatcher>();
    search();
    EXPECT_EQ(events()->recordCount(), 2);
    EXPECT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join('\n').toStdString();
}

TEST_F(LongWork, AServerRestartedBetweenTwoSearchesIsReconnectedByTheSecond)
{
    start();
    search();
    ASSERT_EQ(events()->recordCount(), 2);
    restartServer();
    search();
    EXPECT_EQ(events()->recordCount(), 2);
    // searches() counts only what the new server recorded, so one statement means it was sent
    // once, on the fresh connection.
    EXPECT_EQ(searches().size(), 1u) << "sent once, on the new connection";
    EXPECT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join('\n').toStdString();
}

TEST_F(LongWork, AServerLostDuringASearchIsToldInPortugueseAndTheNextSearchReconnects)
{
    start();
    const quint16 port = server->port();
    server->holdReplies(true);
    // Destroying the server while its reply is held cuts the connection mid-statement.
    whenProgressShows([this](QWidget *) { server.reset(); });
    search();
    ASSERT_EQ(boxes->texts().size(), 1);
    const QStringList lines = boxes->texts()[0].split(u'\n');
    EXPECT_EQ(lines[0], lostLine);
    // The first line is the fixed Portuguese message, and the lines after it carry the driver's
    // text.
    EXPECT_GT(lines.size(), 1) << "the driver's text below";
    EXPECT_EQ(boxes->boxes()[0].icon, QMessageBox::Critical);

    boxes = std::make_unique<ModalWatcher>();
    search();
    // With no server listening, the reconnect fails with its own box and the window stays enabled.
    ASSERT_EQ(boxes->texts().size(), 1) << "no server: the reconnect fails and says so";
    EXPECT_TRUE(boxes->texts()[0].startsWith(QStringLiteral("Não foi possível reconectar ao servidor.")));
    EXPECT_TRUE(window->isEnabled());

    // A server on the same port lets the third search reconnect and list both events.
    server = std::make_unique<sim::Server>(dir.path(), QStringLiteral("127.0.0.1"), port);
    server->recordReceived();
    boxes = std::make_unique<ModalWatcher>();
    search();
    EXPECT_EQ(events()->recordCount(), 2);
    EXPECT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join('\n').toStdString();
}

} // namespace
} // namespace brevio::test
