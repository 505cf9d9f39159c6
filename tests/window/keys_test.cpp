/*
 * Checks which window actions the keyboard and buttons trigger, by attaching a QSignalSpy to the
 * triggered signal of three actions and listing those that fired with their counts. press
 * reactivates the window, focuses a named child and sends the key to whatever widget then holds
 * focus, so the key reaches an inner editor when the named widget is compound. The tests cover
 * Return per tab and focus, keypad Enter and Escape, clicks on the search buttons, typed dates and
 * wheel or Up keys on an empty date.
 */
#include "window_fixture.h"

#include "controls/dateedit.h"

#include <QAction>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>

namespace brevio::test {
namespace {

class KeysTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The spies are made after the base SetUp, once the window and its actions exist; each is
        // keyed by action name so triggered() can report it.
        for (const char *name : {"actPesquisar", "actPesquisarCheckPoint", "actTrocarDominio"})
            spies.emplace(name, std::make_unique<QSignalSpy>(child<QAction>(name), &QAction::triggered));
    }

    /// Which actions ran, as "name" entries in a fixed order.
    std::vector<std::string> triggered() const
    {
        std::vector<std::string> names;
        // std::map keeps the names sorted, so the list comes in a fixed order and compares
        // directly with each case's expected vector, e.g. {"actPesquisar:1"}.
        for (const auto &[name, spy] : spies)
            if (!spy->isEmpty())
                names.push_back(name + ":" + std::to_string(spy->count()));
        return names;
    }

    void press(const char *focusName, Qt::Key key)
    {
        // A search may have shown a box, which takes the activation away from the window.
        activate();
        QWidget *target = child(focusName);
        target->setFocus();
        // A compound widget such as a combo box or date editor may hand focus to an inner child,
        // which is accepted as long as it lies inside the target.
        ASSERT_TRUE(target->hasFocus() || target->isAncestorOf(QApplication::focusWidget())) << focusName;
        QTest::keyClick(QApplication::focusWidget(), key);
    }

    std::map<std::string, std::unique_ptr<QSignalSpy>> spies;
};

TEST_F(KeysTest, EnterRunsTheDefaultButtonOfTheTabShown)
{
    struct Case {
        int tab;
        const char *focus;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {0, "edtViagem", {"actPesquisar:1"}},
        {0, "edtDataInicial", {"actPesquisar:1"}},
        {0, "cmbDominios", {"actPesquisar:1"}},
        {0, "gtvPrincipal", {"actPesquisar:1"}},
        {1, "edtViagem", {"actPesquisarCheckPoint:1"}},
        {1, "edtVeiculo", {"actPesquisarCheckPoint:1"}},
        {2, "edtViagem", {}},
        {0, "cxButton1", {"actTrocarDominio:1"}}, // focus on another button: that button
        {1, "btnPesquisaHist", {"actPesquisarCheckPoint:1"}},
        {0, "btnHelpRespAuto", {}}, // opens the help window, closed below
    };
    auto *tabs = child<QTabWidget>("pgcInformacoes");
    for (const Case &c : cases) {
        // Counts are cleared per case so each expectation sees only the actions fired by that one
        // key press.
        for (auto &[name, spy] : spies)
            spy->clear();
        tabs->setCurrentIndex(c.tab);
        QString help;
        // Polling every 10 ms from the event loop finds and closes the help window whenever it
        // turns modal, even while the key press is still being handled.
        QTimer closer; // the window may become modal a few turns of the loop after the key
        if (std::string(c.focus) == "btnHelpRespAuto") {
            QObject::connect(&closer, &QTimer::timeout, [&help, &closer] {
                if (QWidget *modal = QApplication::activeModalWidget()) {
                    help = QString::fromLatin1(modal->metaObject()->className());
                    modal->close();
                    // Stopping after the first close keeps the timer from closing any later modal
                    // widget.
                    closer.stop();
                }
            });
            closer.start(10);
        }
        press(c.focus, Qt::Key_Return);
        if (std::string(c.focus) == "btnHelpRespAuto") {
            EXPECT_EQ(help, QStringLiteral("brevio::TfrmHelpRespAuto"));
        }
        EXPECT_EQ(triggered(), c.expected) << "tab " << c.tab << ", focus on " << c.focus;
    }
}

TEST_F(KeysTest, KeypadEnterActsLikeReturnAndEscapeDoesNothing)
{
    press("edtViagem", Qt::Key_Enter);
    EXPECT_EQ(triggered(), std::vector<std::string>{"actPesquisar:1"});
    // Only this spy had fired, so clearing it leaves every count at zero before Escape is checked.
    spies.at("actPesquisar")->clear();
    press("edtViagem", Qt::Key_Escape);
    EXPECT_TRUE(triggered().empty());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(KeysTest, ClickingTheSearchButtonsRunsTheirActions)
{
    QTest::mouseClick(child("btnPesquisar"), Qt::LeftButton);
    child<QTabWidget>("pgcInformacoes")->setCurrentIndex(1);
    QTest::mouseClick(child("btnPesquisaHist"), Qt::LeftButton);
    EXPECT_EQ(triggered(), (std::vector<std::string>{"actPesquisar:1", "actPesquisarCheckPoint:1"}));
}

TEST_F(KeysTest, ADateTypedWithSeparatorsStaysInItsEditor)
{
    auto *start = child<DateEdit>("edtDataInicial");
    auto *end = child<DateEdit>("edtDataFinal");
    // Three spellings of one date: with separators, with a one-digit day, and digits alone; each
    // must give 1 November 2026 while focus stays in the start editor.
    for (const char *keys : {"01/11/2026", "1/11/2026", "01112026"}) {
        SCOPED_TRACE(keys);
        start->setValue({});
        activate();
        QTest::mouseClick(start, Qt::LeftButton, {}, QPoint(4, start->height() / 2));
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(keys));
        EXPECT_TRUE(start->hasFocus()) << QApplication::focusWidget()->objectName().toStdString();
        EXPECT_EQ(start->value(), QDate(2026, 11, 1));
        EXPECT_TRUE(end->isEmpty());
        // A given start date disables the trip field, so a disabled edtViagem shows the typed date
        // was taken.
        EXPECT_FALSE(child("edtViagem")->isEnabled());
    }
    QTest::keyClick(start, Qt::Key_Tab);
    EXPECT_TRUE(end->hasFocus());
}

TEST_F(KeysTest, TheWheelOrUpOverAnEmptyDateLeavesItEmpty)
{
    auto *end = child<DateEdit>("edtDataFinal");
    const QPoint at = end->rect().center();
    // A delta of 120 is one wheel notch upward; like Up and PageUp it must leave the empty date
    // empty, and the trip field enabled.
    QWheelEvent wheel(at, end->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(end, &wheel);
    press("edtDataFinal", Qt::Key_Up);
    QTest::keyClick(end, Qt::Key_PageUp);
    EXPECT_TRUE(end->isEmpty());
    EXPECT_TRUE(child("edtViagem")->isEnabled()) << "an empty date is not a given date";
}

} // namespace
} // namespace brevio::test
