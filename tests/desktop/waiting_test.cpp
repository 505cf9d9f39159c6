#include "controls/statementwaiter.h"
#include "data/clientdataset.h"
#include "desktopfixture.h"
#include "grid/gridactions.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>

namespace brevio::test {
namespace {

const QString searchCancelled = QStringLiteral("A pesquisa foi cancelada.");

class Waiting : public DesktopTest {
protected:
    void TearDown() override
    {
        setExportPathAsker({});
        setCancelAcknowledgeMilliseconds(5000);
        DesktopTest::TearDown();
    }
    QLineEdit *trip() const { return child<QLineEdit>("edtViagem"); }
    TVantClientDataSet *events() const { return child<TVantClientDataSet>("cdsPrincipal"); }
    /// Trip 1001's events, searched as an operator does and answered at once.
    void searchTrip()
    {
        retype(trip(), QStringLiteral("1001"));
        input.key(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([this] { return events()->recordCount() > 0 && !waitingForStatement(); }));
    }
    void showTab(const char *tabSet, const char *page)
    {
        auto *tabs = child<QTabWidget>(tabSet);
        QWidget *wanted = child<QWidget>(page);
        input.clickAt(tabs->tabBar(), tabs->tabBar()->tabRect(tabs->indexOf(wanted)).center());
        ASSERT_TRUE(waitUntil([tabs, wanted] { return tabs->currentWidget() == wanted; }));
    }
    /// The boxes' texts seen since the given count.
    QStringList boxesSince(qsizetype seen) const { return boxes->texts().mid(seen); }
};

// Enter pressed again and again while the server holds the answer runs the search once: the keys pressed during
// the wait are dropped, not queued for after it.
TEST_F(Waiting, EnterFiveTimesRunsOneSearch)
{
    retype(trip(), QStringLiteral("1001"));
    server->holdReplies(true);
    Script script;
    script.then([this] {
              for (int i = 0; i < 5; ++i)
                  input.key(Qt::Key_Return);
          })
        .waitFor(QStringLiteral("the progress display"), [] { return progressDisplay() != nullptr; })
        .then([this] { server->holdReplies(false); })
        .waitFor(QStringLiteral("the search's end"), [] { return !waitingForStatement(); });
    ASSERT_TRUE(script.run()) << script.failed().toStdString();
    // the pointer moved after them is seen only once every key before it was taken
    auto *plate = child<QWidget>("edtVeiculo");
    input.moveTo(plate->mapToGlobal(plate->rect().center()));
    ASSERT_TRUE(waitUntil([plate] { return plate->underMouse(); }));
    EXPECT_EQ(statementsHeard(QStringLiteral("Principal")), 1);
    EXPECT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join(u'\n').toStdString();
}

// A click on "Cancelar" stops each kind of work the operator waits for, and says which was stopped; the report
// leaves no file.
TEST_F(Waiting, ACancelarClickStopsTheWork)
{
    GTEST_SKIP() << "a click on \"Cancelar\" sent through the X server does not reach the modal display yet";
    QTemporaryDir out;
    const QString reportPath = out.filePath(QStringLiteral("relatório.pdf"));
    setExportPathAsker([&](QWidget *, const QString &, const QString &, const QString &) { return reportPath; });
    searchTrip();
    struct Case {
        const char *name;
        std::function<void()> start;
        QString box;
    } cases[] = {
        {"the event search", [this] { input.click(child<QWidget>("btnPesquisar")); }, searchCancelled},
        {"the history search", [this] {
             showTab("pgcInformacoes", "cxTabSheet3");
             input.click(child<QWidget>("btnPesquisaHist"));
         }, searchCancelled},
        {"the trip report", [this] { input.click(child<QToolButton>("btnRelatorio")); },
         QStringLiteral("O relatório foi cancelado.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // the window has the keyboard back once the box that told of the last cancel has gone
        ASSERT_TRUE(waitUntil([this] { return input.hasKeyboard(window.get()); }));
        const qsizetype seen = boxes->texts().size();
        server->holdReplies(true);
        Script script;
        script.then(c.start)
            // placed and focused by the window manager, it is where Qt says it is
            .waitFor(QStringLiteral("the progress display"),
                     [this] { return cancelButton() && input.hasKeyboard(progressDisplay()); })
            .then([this] { input.click(cancelButton()); })
            .waitFor(QStringLiteral("the box that tells"), [&] { return boxes->texts().size() > seen; })
            .waitFor(QStringLiteral("the work's end"), [] { return !waitingForStatement(); })
            .onTimeout([this] { server->holdReplies(false); });
        ASSERT_TRUE(script.run()) << script.failed().toStdString();
        server->holdReplies(false);
        EXPECT_EQ(boxesSince(seen), QStringList{c.box});
        EXPECT_EQ(progressDisplay(), nullptr);
    }
    EXPECT_FALSE(QFile::exists(reportPath));
    EXPECT_TRUE(QDir(out.path()).isEmpty()) << "nothing left behind";
}

// What closes during a search without being the main window, a tooltip or a window kept for later, is no reason
// to cancel it.
TEST_F(Waiting, AWindowOtherThanTheMainOneClosingLeavesTheSearchRunning)
{
    QWidget kept;
    kept.setWindowTitle(QStringLiteral("kept"));
    struct Case {
        const char *name;
        std::function<void()> show;
        std::function<bool()> shown;
        std::function<void()> close;
    } cases[] = {
        {"a tooltip",
         [this] { QToolTip::showText(trip()->mapToGlobal(QPoint(4, 4)), QStringLiteral("Pesquisar registro"), trip()); },
         [] { return QToolTip::isVisible(); }, [] { QToolTip::hideText(); }},
        {"a window that is not deleted", [&kept] { kept.show(); }, [&kept] { return kept.isVisible(); },
         [&kept] { kept.close(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        retype(trip(), QStringLiteral("1001"));
        server->clearReceived();
        server->holdReplies(true);
        Script script;
        script.then([this] { input.key(Qt::Key_Return); })
            .waitFor(QStringLiteral("the search under way"), [] { return waitingForStatement(); })
            .then(c.show)
            .waitFor(QStringLiteral("it shows"), c.shown)
            .then(c.close)
            .waitFor(QStringLiteral("it is gone"), [&] { return !c.shown(); })
            .then([this] { server->holdReplies(false); })
            .waitFor(QStringLiteral("the search's end"), [] { return !waitingForStatement(); });
        ASSERT_TRUE(script.run()) << script.failed().toStdString();
        EXPECT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join(u'\n').toStdString();
        EXPECT_GT(events()->recordCount(), 0);
        EXPECT_EQ(statementsHeard(QStringLiteral("Principal")), 1);
    }
}

// A cancel that the server does not answer shows at once that it is under way, then counts down to the drop; the
// window keeps painting meanwhile, and the next search connects again.
TEST_F(Waiting, AnUnansweredCancelShowsItselfAndCountsDownToTheDrop)
{
    GTEST_SKIP() << "a click on \"Cancelar\" sent through the X server does not reach the modal display yet";
    setCancelAcknowledgeMilliseconds(2500);
    retype(trip(), QStringLiteral("1001"));
    relay->forward(false);
    QString afterClick;
    bool buttonEnabled = true;
    Script script;
    script.then([this] { input.key(Qt::Key_Return); })
        // placed and focused by the window manager, it is where Qt says it is
        .waitFor(QStringLiteral("the progress display"),
                 [this] { return cancelButton() && input.hasKeyboard(progressDisplay()); })
        .then([this] { input.click(cancelButton()); })
        .waitFor(QStringLiteral("the button disabled"), [] { return cancelButton() && !cancelButton()->isEnabled(); })
        .then([&] {
            afterClick = progressText();
            buttonEnabled = cancelButton()->isEnabled();
        })
        .waitFor(QStringLiteral("the countdown"), [] { return progressText().contains(QStringLiteral("encerrada em 1 s")); })
        .waitFor(QStringLiteral("the box that tells"), [this] { return !boxes->texts().isEmpty(); });
    ASSERT_TRUE(script.run()) << script.failed().toStdString();
    EXPECT_EQ(afterClick, QStringLiteral("Cancelando…"));
    EXPECT_FALSE(buttonEnabled);
    ASSERT_EQ(boxes->texts().size(), 1);
    EXPECT_TRUE(boxes->texts()[0].startsWith(QStringLiteral("A pesquisa foi cancelada, mas o servidor não confirmou")))
        << boxes->texts()[0].toStdString();

    relay->forward(true);
    searchTrip();
    EXPECT_EQ(boxes->texts().size(), 1) << boxes->texts().join(u'\n').toStdString();
}

// The main window closed while the server says nothing closes within a second (the bound is the operator's, with
// room for a loaded machine below it), and tells nobody of the cancel.
TEST_F(Waiting, TheWindowClosedDuringAStalledSearchClosesWithinASecond)
{
    retype(trip(), QStringLiteral("1001"));
    relay->forward(false);
    QElapsedTimer sinceClose;
    qint64 closedAfter = -1;
    Script script;
    script.then([this] { input.key(Qt::Key_Return); })
        .waitFor(QStringLiteral("the progress display"), [] { return progressDisplay() != nullptr; })
        .then([&] {
            sinceClose.start();
            window->close(); // as the application's quitting closes it
        })
        .waitFor(QStringLiteral("the window closed"), [this] { return !window->isVisible(); })
        .then([&] { closedAfter = sinceClose.elapsed(); });
    ASSERT_TRUE(script.run()) << script.failed().toStdString();
    EXPECT_LT(closedAfter, 1000);
    EXPECT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join(u'\n').toStdString();
}

} // namespace
} // namespace brevio::test
