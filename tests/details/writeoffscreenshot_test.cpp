/*
 * Drives the main window on the demo centre the way an operator would, up to trip 1001's arrival
 * event, checks the detail grids' counters and saves two screenshots. The fixture's reopen helper
 * copies parameters from the focused event's fields into a named detail result set, picking the
 * setter by each field's type. The test calls reopen after bringing each detail tab forward, so
 * the saved pictures show that tab with its result set loaded.
 */
#include "data/clientdataset.h"
#include "demowindow.h"
#include "grid/gridview.h"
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

/// The window on the demo centre, on trip 1001's arrival at its destination, as an operator reaches it.
/// Renders build-folder/screenshots/writeoff-*.png for the README.
class WriteOffDemoWindow : public DemoWindowTest {
protected:
    /// Reopens a detail result set from the focused event, as the detail rules do.
    void reopen(const char *name, const std::vector<std::pair<const char *, const char *>> &params) const
    {
        auto *events = child<TVantClientDataSet>("cdsPrincipal");
        auto *ds = child<TVantClientDataSet>(name);
        ds->close();
        for (const auto &[param, field] : params) {
            const Field source = events->fieldByName(QLatin1String(field));
            Param &p = ds->paramByName(QLatin1String(param));
            // Single fields go through setAsFloat and DateTime fields through setAsDateTime; every
            // other type falls to setAsInteger, so the pairs passed in should name only numeric,
            // float or date-time fields.
            if (source.dataType() == FieldType::Single) p.setAsFloat(source.asFloat());
            else if (source.dataType() == FieldType::DateTime) p.setAsDateTime(source.asDateTime());
            else p.setAsInteger(source.asInteger());
        }
        ds->open();
    }
};

TEST_F(WriteOffDemoWindow, ArrivalShowsTheDocumentsNearTheSiteAndTheWriteOffsOfItsMoment)
{
    auto *trip = child<QLineEdit>("edtViagem");
    trip->setFocus();
    QTest::keyClicks(trip, QStringLiteral("1001"));
    QTest::keyClick(trip, Qt::Key_Return);
    auto *events = child<QTableView>("gtvPrincipal");
    // Row 16 is the seventeenth event, which the counter check below reads as "17 de 18"; clicking
    // its first column makes it the focused event that reopen reads.
    QTest::mouseClick(events->viewport(), Qt::LeftButton, {}, events->visualRect(events->model()->index(16, 0)).center());
    ASSERT_EQ(child<GridView>("grdPrincipal")->counterText(), QStringLiteral("17 de 18"));
    ASSERT_EQ(child<TVantClientDataSet>("cdsPrincipal")->fieldByName(QStringLiteral("DSEVENTO")).asString(),
              QStringLiteral("Chegada no destino"));

    // Index 1 of each tab set is the detail page that the following reopen fills and that the
    // screenshot captures.
    clickTab("pgcPrincipal", 1);
    reopen("cdsDocumentosEncontrados",
           {{"CDCLI", "CDCLI"}, {"CDALVO", "CDALVO"}, {"VLLAT", "VLLAT"}, {"VLLONG", "VLLONG"}, {"CDVIAG", "CDVIAG"}});
    EXPECT_EQ(child<GridView>("glvDocumentosEncontrados")->counterText(), QStringLiteral("1 de 2"));
    // A non-empty checkpoint set shows that opening the documents also loaded the current
    // document's checkpoint rows.
    EXPECT_GT(child<TVantClientDataSet>("cdsCheckPointDoc")->recordCount(), 0);
    save(QStringLiteral("writeoff-documents.png"));

    clickTab("pgcDetalheBaixa", 1);
    reopen("cdsOcorreuBaixa", {{"CDVIAG", "CDVIAG"}, {"DTPOS", "DTPOS"}});
    EXPECT_EQ(child<GridView>("grdOcorrenciaBaixa")->counterText(), QStringLiteral("1 de 1"));
    save(QStringLiteral("writeoff-moment.png"));

    // Any message box raised along the way fails the test, and its texts are printed.
    EXPECT_TRUE(boxes.boxes().empty()) << boxes.texts().join(u'\n').toStdString();
}

} // namespace
} // namespace brevio::test
