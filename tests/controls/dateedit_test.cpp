/*
 * Tests a date editor by sending it real key, wheel and mouse events inside a shown, active
 * window. The fixture fixes the editor's clock at 12 February 2026 and puts a line edit after it
 * so that Tab has somewhere to move focus. It also offers helpers that empty and retype the editor
 * or turn the wheel. Each test sets a value or types keys, then checks value(), text(), isEmpty(),
 * focus, palette, tooltip or calendar state. Where the order of changes matters, a spy counts
 * dateChanged emissions.
 */
#include "controls/dateedit.h"
#include "qtprinters.h"

#include <QCalendarWidget>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace brevio::test {
namespace {

class DateEditTest : public ::testing::Test {
protected:
    // hasFocus() and Tab moving focus to the next control only behave in an exposed, active
    // window, hence both waits; an ASSERT failure here stops the test before any key is sent.
    void SetUp() override
    {
        edit.setClock([] { return QDate(2026, 2, 12); }); // a short month in a year without 29 February
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(&edit);
        layout->addWidget(&next);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        edit.setFocus();
    }
    /// Empties the editor and types keys into it as an operator does.
    void retype(const QString &keys)
    {
        // Clearing first makes every case start from an empty editor, since keyClicks types at the
        // cursor and would otherwise append to the previous case.
        edit.setValue({});
        QTest::keyClicks(&edit, keys);
    }
    // Builds a vertical wheel event at the editor's centre; a delta of 120 is one notch in Qt's
    // angle units, and sendEvent delivers it synchronously so the effect can be checked on the
    // next line.
    void wheel(int delta)
    {
        const QPoint at = edit.rect().center();
        QWheelEvent event(at, edit.mapToGlobal(at), {}, {0, delta}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(&edit, &event);
    }
    // Declared before the children so it is destroyed last: edit and next leave its child list
    // when they are destroyed first, and the window never deletes them a second time.
    QWidget window;
    DateEdit edit{"edtTest", &window};
    QLineEdit next{&window}; ///< the control after the editor in the keyboard order
};

// Dates up to 30 December 1899 read back as empty: setting 1899-12-30, 1800-01-01 or a null date
// gives isEmpty() true and a null value(), while 1899-12-31 is the first date held.
TEST_F(DateEditTest, StartsEmptyAndCountsAsFilledOnlyAfterTheZeroDate)
{
    EXPECT_TRUE(edit.isEmpty());
    EXPECT_TRUE(edit.value().isNull());
    EXPECT_TRUE(edit.text().isEmpty());

    struct Case {
        QDate set;
        bool empty;
    };
    const Case cases[] = {{QDate(2024, 3, 1), false}, {QDate(1899, 12, 31), false},
                          {QDate(1899, 12, 30), true}, {QDate(1800, 1, 1), true}, {QDate(), true}};
    for (const Case &c : cases) {
        edit.setValue(c.set);
        EXPECT_EQ(edit.isEmpty(), c.empty) << c.set.toString().toStdString();
        EXPECT_EQ(edit.value(), c.empty ? QDate() : c.set);
    }
    edit.setValue(QDate(2024, 3, 1));
    // A date set from code is shown as day/month/four-digit year.
    EXPECT_EQ(edit.text(), "01/03/2024");
}

// While the editor has focus, text() keeps exactly what was typed, and value() is set only once
// the keys form a whole, existing date.
TEST_F(DateEditTest, TakesADateTypedWithOrWithoutSeparatorsOnAnyClock)
{
    struct Case {
        const char *keys;
        QDate value; // null: nothing held
        const char *text;
    };
    // Worked refusals: "32" drops the 2 because no day begins with 32; "29/02/19" stays because
    // 1996 is still reachable; "30/12/1899" drops its last 9 because that date counts as empty; in
    // "a1b/c1/.2026" the letters and the dot are dropped.
    const Case cases[] = {
        {"01/11/2026", QDate(2026, 11, 1), "01/11/2026"},
        {"1/11/2026", QDate(2026, 11, 1), "1/11/2026"},
        {"01112026", QDate(2026, 11, 1), "01112026"},
        {"1/1/2026", QDate(2026, 1, 1), "1/1/2026"},
        // Days the clock's month (February 2026) lacks.
        {"30012027", QDate(2027, 1, 30), "30012027"},
        {"31012027", QDate(2027, 1, 31), "31012027"},
        {"31/03/2026", QDate(2026, 3, 31), "31/03/2026"},
        {"29022028", QDate(2028, 2, 29), "29022028"},
        {"31/12/1899", QDate(1899, 12, 31), "31/12/1899"},
        {"04112018", QDate(2018, 11, 4), "04112018"}, // midnight skipped in São Paulo
        // Two-digit years are this century's, whatever the clock says.
        {"01/11/20", QDate(2020, 11, 1), "01/11/20"},
        {"1/3/26", QDate(2026, 3, 1), "1/3/26"},
        {"010399", QDate(2099, 3, 1), "010399"},
        // Half a date holds nothing, and nothing is filled in from the clock.
        {"01/11/202", {}, "01/11/202"},
        {"29/02/19", {}, "29/02/19"}, // on its way to 1996, not refused
        {"29/02/1996", QDate(1996, 2, 29), "29/02/1996"},
        {"15", {}, "15"},
        // A keystroke that can no longer make a date is refused; the rest stays.
        {"32", {}, "3"},
        {"1/13", {}, "1/1"},
        {"00", {}, "0"},
        {"29022027", {}, "2902202"},
        {"31/04/2026", {}, "31/04/202"},
        {"30/12/1899", {}, "30/12/189"},
        {"01/11/20261", QDate(2026, 11, 1), "01/11/2026"},
        {"a1b/c1/.2026", QDate(2026, 1, 1), "1/1/2026"},
        {"1///", {}, "1//"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        retype(QString::fromLatin1(c.keys));
        EXPECT_EQ(edit.value(), c.value);
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.text));
        // A refused keystroke never moves focus away from the editor.
        EXPECT_TRUE(edit.hasFocus());
    }
}

TEST_F(DateEditTest, RetypingOverASelectionReplacesTheDate)
{
    edit.setValue(QDate(2026, 12, 1));
    // Ctrl+A selects the whole text, so the digits typed next replace the held date instead of
    // being refused as extra characters.
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&edit, "06122026");
    EXPECT_EQ(edit.value(), QDate(2026, 12, 6));

    // The month alone, selected with the keyboard and typed over in place.
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&edit, "06/12/2026");
    // Home then three Rights puts the cursor after "06/", and the two Shift+Rights select "12";
    // typing "02" over them gives 06/02/2026.
    QTest::keyClick(&edit, Qt::Key_Home);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&edit, Qt::Key_Right);
    QTest::keyClick(&edit, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&edit, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClicks(&edit, "02");
    EXPECT_EQ(edit.value(), QDate(2026, 2, 6));
    EXPECT_EQ(edit.text(), "06/02/2026");
}

TEST_F(DateEditTest, DeletingEmptiesWhatIsNoLongerAWholeDate)
{
    QSignalSpy changes(&edit, &DateEdit::dateChanged);
    edit.setValue(QDate(2026, 11, 1));
    QTest::keyClick(&edit, Qt::Key_End);
    // Backspace at the end leaves "01/11/202", which is no longer a whole date, so the value
    // empties; typing 7 then makes it 1 November 2027.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "01/11/202");
    EXPECT_TRUE(edit.isEmpty());
    QTest::keyClick(&edit, Qt::Key_7);
    EXPECT_EQ(edit.value(), QDate(2027, 11, 1));
    // The three emissions are the setValue, the emptying and the 2027 date, in that order.
    EXPECT_EQ(changes.count(), 3); // set, emptied, 2027

    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_TRUE(edit.isEmpty());
    EXPECT_TRUE(edit.text().isEmpty());

    // A separator between fields cannot go alone: the rest would no longer read as a date.
    edit.setValue(QDate(2026, 11, 1));
    QTest::keyClick(&edit, Qt::Key_Home);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&edit, Qt::Key_Right);
    // The cursor sits after "01/", so Backspace would leave "0111/2026", which no longer reads as
    // a date; the key is refused and the text is unchanged.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "01/11/2026");
}

// With nothing held, the step keys and the wheel must neither fill in the clock's date nor emit
// dateChanged.
TEST_F(DateEditTest, WheelAndStepKeysNeverInventADate)
{
    QSignalSpy changes(&edit, &DateEdit::dateChanged);
    for (int key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown})
        QTest::keyClick(&edit, Qt::Key(key));
    wheel(120);
    wheel(-120);
    EXPECT_TRUE(edit.isEmpty());
    EXPECT_TRUE(edit.text().isEmpty());
    EXPECT_EQ(changes.count(), 0);

    QTest::keyClicks(&edit, "31/01/202"); // half typed: stays as typed
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.text(), "31/01/202");

    // A held date: the wheel leaves it (it is easily turned by accident), the keys step it.
    struct Case {
        Qt::Key key;
        QDate expected;
    };
    // From 31 January 2026: Up adds a day (1 Feb), Down takes one (30 Jan), PageUp adds a month
    // and clamps to 28 Feb in a non-leap year, and PageDown goes back to 31 Dec 2025.
    const Case cases[] = {{Qt::Key_Up, QDate(2026, 2, 1)}, {Qt::Key_Down, QDate(2026, 1, 30)},
                          {Qt::Key_PageUp, QDate(2026, 2, 28)}, {Qt::Key_PageDown, QDate(2025, 12, 31)}};
    for (const Case &c : cases) {
        edit.setValue(QDate(2026, 1, 31));
        wheel(120);
        EXPECT_EQ(edit.value(), QDate(2026, 1, 31));
        QTest::keyClick(&edit, c.key);
        EXPECT_EQ(edit.value(), c.expected) << c.key;
    }
    // Stepping down from 31 December 1899 would reach 30 December 1899, which counts as empty, so
    // the held date does not move.
    edit.setValue(QDate(1899, 12, 31));
    QTest::keyClick(&edit, Qt::Key_Down);
    EXPECT_EQ(edit.value(), QDate(1899, 12, 31));
}

// Leaving with Tab rewrites a whole date with two-digit day and month and a four-digit year
// ("1/3/26" becomes "01/03/2026"). A half-typed text is kept as it is, shown in red, with a
// tooltip.
TEST_F(DateEditTest, TabLeavesShowingAWholeDateInFullAndKeepsAHalfTypedOne)
{
    const struct {
        const char *keys;
        const char *textAfter;
        QDate value;
    } cases[] = {{"1/1/2026", "01/01/2026", QDate(2026, 1, 1)}, {"1/3/26", "01/03/2026", QDate(2026, 3, 1)},
                 {"01/11", "01/11", {}}};
    const QColor normal = edit.palette().color(QPalette::Text);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keys);
        // Each case starts by taking focus back, because the previous Tab left it on the next
        // control.
        edit.setFocus();
        retype(QString::fromLatin1(c.keys));
        QTest::keyClick(&edit, Qt::Key_Tab);
        EXPECT_TRUE(next.hasFocus());
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.textAfter));
        EXPECT_EQ(edit.value(), c.value);
        // Left half-typed, it shows that a search reads it as empty.
        EXPECT_EQ(edit.palette().color(QPalette::Text), c.value.isValid() ? normal : QColor(Qt::red));
        EXPECT_EQ(edit.toolTip().isEmpty(), c.value.isValid());
    }
    edit.setFocus();
    // Once focus returns, the half-typed text is no longer marked red.
    EXPECT_EQ(edit.palette().color(QPalette::Text), normal) << "back to be finished";
}

TEST_F(DateEditTest, ADigitClosingADateThatDoesNotExistIsRefusedWithAWord)
{
    // The eighth digit would complete 31 February 2026, which does not exist, so it is refused and
    // the text stops at seven digits.
    retype(QStringLiteral("31022026"));
    EXPECT_EQ(edit.text(), QStringLiteral("3102202"));
    EXPECT_TRUE(QToolTip::isVisible());
    // The tooltip quotes all the keys tried, including the refused digit.
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Data inexistente: 31022026"));
}

TEST_F(DateEditTest, CalendarOpensOnTheClockMonthAndAPickedDateIsTakenAtOnce)
{
    // F4 opens the calendar popup; an empty editor shows the clock's month, February 2026.
    QTest::keyClick(&edit, Qt::Key_F4);
    QCalendarWidget *calendar = edit.calendarWidget();
    ASSERT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->yearShown(), 2026);
    EXPECT_EQ(calendar->monthShown(), 2);
    EXPECT_TRUE(edit.isEmpty()) << "opening the calendar picks nothing";

    // Right moves the calendar's selection one day, from the 12th to the 13th, and Return takes
    // that date at once and closes the popup.
    QTest::keyClick(calendar->focusWidget(), Qt::Key_Right);
    QTest::keyClick(calendar->focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(edit.value(), QDate(2026, 2, 13));

    // A filled editor opens on its own month, also from the arrow button.
    edit.setValue(QDate(2025, 7, 4));
    // The drop-down arrow is found as the editor's QToolButton child; clicking it opens the same
    // popup on the held date's month.
    auto *arrow = edit.findChild<QToolButton *>();
    ASSERT_NE(arrow, nullptr);
    QTest::mouseClick(arrow, Qt::LeftButton);
    ASSERT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->monthShown(), 7);
    EXPECT_EQ(calendar->selectedDate(), QDate(2025, 7, 4));
    // Escape closes the popup so that it does not outlive the test.
    QTest::keyClick(calendar->focusWidget(), Qt::Key_Escape);
}

} // namespace
} // namespace brevio::test
