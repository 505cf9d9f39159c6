/*
 * Drives the demo window by keyboard and tab clicks to the rule tab and the target page for trip
 * 1001, checks what they show and saves each as a screenshot. SetUp searches the trip and requires
 * its 18 events. The helpers make a row of the event list current with Ctrl+Home and Down presses,
 * so the tabs follow that row as they do for an operator. Both tests end by requiring that no
 * message box was shown.
 */
#include "data/clientdataset.h"
#include "demowindow.h"
#include "sim/demo/demo.h"
#include "sim/server.h"
#include "window/frmbrevio.h"

#include <QDir>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace brevio::test {
namespace {

/// The rule tab and the target page on the demo centre; renders build-folder/screenshots/rule-tab.png and
/// target-page.png for the README.
class DemoShots : public DemoWindowTest {
protected:
    void SetUp() override
    {
        DemoWindowTest::SetUp();
        auto *trip = child<QLineEdit>("edtViagem");
        trip->setFocus();
        QTest::keyClicks(trip, QStringLiteral("1001"));
        QTest::keyClick(trip, Qt::Key_Return);
        // The tests rely on this count: ruleShown(17) reads the last of these 18 rows.
        ASSERT_EQ(events()->recordCount(), 18);
    }
    TVantClientDataSet *events() const { return child<TVantClientDataSet>("cdsPrincipal"); }
    /// Focuses the first event of a kind with the keyboard in the event list.
    void focusEvent(int cdEvento) const
    {
        clickTab("pgcInformacoes", 0);
        auto *grid = child<QTableView>("gtvPrincipal");
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
        // Steps one row per Down press from the first row, as a user would, stopping at the first
        // event of the kind.
        while (events()->GetIntValue(QStringLiteral("CDEVENTO")) != cdEvento && events()->recNo() < events()->recordCount())
            QTest::keyClick(grid, Qt::Key_Down);
        ASSERT_EQ(events()->GetIntValue(QStringLiteral("CDEVENTO")), cdEvento);
    }
    void focusRow(int row) const
    {
        clickTab("pgcInformacoes", 0);
        auto *grid = child<QTableView>("gtvPrincipal");
        grid->setFocus();
        // Ctrl+Home makes the first row current, so row counts Down presses from row 0.
        QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < row; ++i) QTest::keyClick(grid, Qt::Key_Down);
    }
    QString ruleShown(int row)
    {
        focusRow(row);
        // Index 2 of pgcInformacoes is the rule tab, whose edtRegra holds the rule for the current
        // event.
        clickTab("pgcInformacoes", 2);
        return child<QLineEdit>("edtRegra")->text();
    }
};

TEST_F(DemoShots, TripOnesRuleChangesWhileItRuns)
{
    // The screenshot is taken after ruleShown(17), so it shows the rule of the last event.
    const QString first = ruleShown(0), last = ruleShown(17);
    EXPECT_FALSE(first.isEmpty());
    EXPECT_FALSE(last.isEmpty());
    EXPECT_NE(first, last);
    save(QStringLiteral("rule-tab.png"));
    EXPECT_TRUE(boxes.boxes().empty()) << boxes.texts().join(u'\n').toStdString();
}

TEST_F(DemoShots, TripOnesTargetsOnExitAndEntry)
{
    // Index 2 of pgcPrincipal is the target page, shown first so that the screenshot captures it.
    clickTab("pgcPrincipal", 2);
    std::vector<QString> names;
    // 3002 comes first, so the target-page screenshot is taken on that pass.
    for (int kind : {3002, 3001}) {
        focusEvent(kind);
        // As the target hook does, from the focused event.
        auto *alvo = child<TVantClientDataSet>("cdsAlvo");
        auto *nga = child<TVantClientDataSet>("cdsNGAAlvo");
        // Closed before the parameters change, so that open queries again for the focused event.
        nga->close();
        nga->paramByName(QStringLiteral("CDCLI")).setAsInteger(events()->GetIntValue(QStringLiteral("CDCLI")));
        // 0 for 3002 and 1 for 3001, the same split the data-layer test makes with CDEVENTO <>
        // 3002.
        nga->paramByName(QStringLiteral("FLENTSAI")).setAsInteger(kind == 3002 ? 0 : 1);
        nga->paramByName(QStringLiteral("CDTPALVO")).setAsInteger(events()->GetIntValue(QStringLiteral("CDTPALVO")));
        nga->open();
        alvo->close();
        alvo->paramByName(QStringLiteral("cdCli")).setAsInteger(events()->GetIntValue(QStringLiteral("CDCLI")));
        alvo->paramByName(QStringLiteral("cdAlvo")).setAsInteger(events()->GetIntValue(QStringLiteral("CDALVO")));
        alvo->open();
        EXPECT_FALSE(child<QLineEdit>("cxDBTextEdit1")->text().isEmpty());
        EXPECT_FALSE(child<QLineEdit>("cxDBTextEdit24")->text().isEmpty());
        EXPECT_GE(nga->recordCount(), 3);
        names.push_back(child<QLineEdit>("cxDBTextEdit1")->text());
        if (kind == 3002) save(QStringLiteral("target-page.png"));
    }
    // The target names read for the two event kinds must differ.
    EXPECT_NE(names[0], names[1]);
    EXPECT_TRUE(boxes.boxes().empty()) << boxes.texts().join(u'\n').toStdString();
}

} // namespace
} // namespace brevio::test
