/*
 * Drives the history tab of the demo window by mouse and keyboard and checks what the grid and its
 * panels show. SetUp opens the tab by clicking it on the tab bar. The helpers then read the grid's
 * view, its footer and its cells by field position. type clicks an editor to give it focus, then
 * sends keys to whichever widget holds focus. The single test runs a trip search with every kind
 * checked, then a plate search over a date range, checking row order, count and which monitoring
 * states appear.
 */
#include "controls/dateedit.h"
#include "demowindow.h"
#include "grid/gridview.h"
#include "controls/dbcontrols.h"
#include "sim/demo/demo.h"
#include "sim/server.h"
#include "window/frmbrevio.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace brevio::test {
namespace {

/// The history tab on the demo centre that scripts/demo serves, driven as an operator would.
class DemoHistory : public DemoWindowTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first so the window and its children exist before the tab widget is
        // looked up.
        DemoWindowTest::SetUp();
        auto *tabs = child<QTabWidget>("pgcInformacoes");
        // Clicks the centre of the history page's own rectangle on the tab bar, so the switch goes
        // through the bar's mouse handling.
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                          tabs->tabBar()->tabRect(tabs->indexOf(child<QWidget>("cxTabSheet3"))).center());
    }
    QTableView *view() const { return child<QTableView>("cxGridDBTableView1"); }
    QString footer() const { return child<GridView>("cxGrid1")->footerText(); }
    // Reads the display role as text, so it gives the value as the model formats it, not the raw
    // edit value.
    QString cell(int row, int field) const { return view()->model()->index(row, field).data().toString(); }
    void type(QWidget *editor, const QString &text) const
    {
        // Clicks four pixels in from the left, vertically centred, to give the editor focus; the
        // keys then go to the focus widget, which may be a child of the editor.
        QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(4, editor->height() / 2));
        QTest::keyClicks(QApplication::focusWidget(), text);
    }
};

// Field positions in the history's declared order.
enum { DTEVENTO = 0, DSTPEVENTO = 3, DSTIPOMONITORACAO = 27 };

TEST_F(DemoHistory, TripWithEveryKindAndAPlateOverTwoMonitorings)
{
    // Only unchecked boxes are clicked, since a click toggles; afterwards every kind in Panel8 is
    // checked.
    for (QCheckBox *box : child<QWidget>("Panel8")->findChildren<QCheckBox *>())
        if (!box->isChecked()) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    type(child<QLineEdit>("edtViagem"), QStringLiteral("1001"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // An empty list from boxes means the search raised no message; any texts are printed when it
    // fails.
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    EXPECT_EQ(footer(), QStringLiteral("Total: 143"));
    const int rows = view()->model()->rowCount();
    // Compares each row's date with the one above it in the edit role, as QDateTime, so the check
    // is independent of the display format; equal times pass.
    for (int r = 1; r < rows; ++r)
        EXPECT_GE(view()->model()->index(r - 1, DTEVENTO).data(Qt::EditRole).toDateTime(),
                  view()->model()->index(r, DTEVENTO).data(Qt::EditRole).toDateTime());
    // The panels follow the focused row: pick a message and then a command.
    view()->setFocus();
    // Only the first received message is checked: it must fill the full text memo and leave the
    // state radio group with no item selected.
    for (int r = 0; r < rows; ++r) {
        if (cell(r, DSTPEVENTO) != QLatin1String("MENSAGEM RECEBIDA")) continue;
        view()->setCurrentIndex(view()->model()->index(r, DTEVENTO));
        EXPECT_FALSE(child<QPlainTextEdit>("VantDBMemo2")->toPlainText().isEmpty());
        EXPECT_EQ(child<DBRadioGroup>("cxDBRadioGroup1")->selectedItem(), -1);
        break;
    }
    for (int r = 0; r < rows; ++r) {
        // The first row whose kind ends in ENVIADO is a command; its short text memo must equal
        // field 1 of that row in capitals.
        if (!cell(r, DSTPEVENTO).endsWith(QLatin1String("ENVIADO"))) continue;
        view()->setCurrentIndex(view()->model()->index(r, DTEVENTO));
        EXPECT_EQ(child<QPlainTextEdit>("VantDBMemo1")->toPlainText(), view()->model()->index(r, 1).data().toString().toUpper());
        break;
    }
    save(QStringLiteral("history-tab.png"));

    // ABC1234 from 1 to 12 December: earlier monitorings and the current one of trip 1389.
    auto *trip = child<QLineEdit>("edtViagem");
    while (!trip->text().isEmpty()) QTest::keyClick(trip, Qt::Key_Backspace);
    // With the trip cleared, the search is by plate and date range; the dates are typed as digits
    // with no separators.
    type(child<QLineEdit>("edtVeiculo"), QStringLiteral("ABC1234"));
    type(child<DateEdit>("edtDataInicial"), QStringLiteral("01122026"));
    type(child<DateEdit>("edtDataFinal"), QStringLiteral("12122026"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    // Collects each distinct monitoring state once and sorts them, so the check is on which states
    // appear, not on their order or count.
    QStringList states;
    for (int r = 0; r < view()->model()->rowCount(); ++r)
        if (!states.contains(cell(r, DSTIPOMONITORACAO))) states << cell(r, DSTIPOMONITORACAO);
    states.sort();
    EXPECT_EQ(states, QStringList({"ATUAL", "MONIT. HISTÓRICO"}));
    // The newest row belongs to the current monitoring.
    EXPECT_EQ(cell(0, DSTIPOMONITORACAO), QStringLiteral("ATUAL"));
}

} // namespace
} // namespace brevio::test
