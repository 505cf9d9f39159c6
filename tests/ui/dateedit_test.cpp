/*
 * Exercises DateEdit through a fixture that shows one editor, makes it the active window and
 * focuses it before each test, so typed keys and mouse clicks reach it. The tests cover the empty
 * state, typing into and deleting from an empty editor, and the month the popup calendar opens on.
 */
#include "ui/dateedit.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace brevio::test {
namespace {

class DateEditTest : public ::testing::Test {
protected:
    // Both exposure and activation are awaited; without an active window, QTest key clicks need
    // not reach the editor.
    void SetUp() override
    {
        edit.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
        edit.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
        edit.setFocus();
    }
    DateEdit edit{"edtTest", nullptr};
};

TEST_F(DateEditTest, StartsEmptyAndCountsAsFilledOnlyAfterTheZeroDate)
{
    EXPECT_TRUE(edit.isEmpty());
    EXPECT_TRUE(edit.value().isNull());
    EXPECT_TRUE(edit.text().trimmed().isEmpty());

    struct Case {
        QDate set;
        bool empty;
    };
    // Dates on or before 30/12/1899 read back as empty: 31/12/1899 is kept as set, while
    // 30/12/1899, 1800-01-01 and a null date all give a null QDate.
    const Case cases[] = {{QDate(2024, 3, 1), false}, {QDate(1899, 12, 31), false},
                          {QDate(1899, 12, 30), true}, {QDate(1800, 1, 1), true}, {QDate(), true}};
    for (const Case &c : cases) {
        edit.setValue(c.set);
        EXPECT_EQ(edit.isEmpty(), c.empty) << c.set.toString().toStdString();
        EXPECT_EQ(edit.value(), c.empty ? QDate() : c.set);
    }
    edit.setValue(QDate(2024, 3, 1));
    EXPECT_EQ(edit.text(), "01/03/2024");
}

TEST_F(DateEditTest, TypingIntoAnEmptyEditorStartsFromTodayAndDeletingAllEmptiesIt)
{
    // Only a day is typed, so the year and month come from today: "15" gives the 15th of the
    // current month.
    QTest::keyClicks(&edit, "15");
    const QDate today = QDate::currentDate();
    EXPECT_EQ(edit.value(), QDate(today.year(), today.month(), 15));

    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_TRUE(edit.isEmpty());

    edit.setValue(QDate(2024, 3, 1));
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_TRUE(edit.isEmpty());
}

TEST_F(DateEditTest, CalendarOfAnEmptyEditorOpensOnTheCurrentMonth)
{
    QTest::mouseClick(&edit, Qt::LeftButton, {}, QPoint(edit.width() - 6, edit.height() / 2)); // the arrow
    QCalendarWidget *calendar = edit.calendarWidget();
    ASSERT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->yearShown(), QDate::currentDate().year());
    EXPECT_EQ(calendar->monthShown(), QDate::currentDate().month());
}

} // namespace
} // namespace brevio::test
