/*
 * Drives the main window on the demo centre as an operator would, using the DemoWindowTest
 * fixture's window, child lookup, box watcher, tab clicks and screenshots. One test searches by
 * trip, then by plate over a date range, then switches domain and searches again, checking the
 * grid counter after each step. The other opens the track window and checks that no widget or
 * model outlives the first result set destroyed with the window.
 */
#include "controls/dateedit.h"
#include "data/clientdataset.h"
#include "demowindow.h"
#include "grid/gridview.h"
#include "sim/demo/demo.h"
#include "sim/server.h"
#include "window/frmbrevio.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace brevio::test {
namespace {

/// The window on the demo centre that scripts/demo serves, driven as an operator would.
class DemoCentre : public DemoWindowTest {
protected:
    // The counter reads current row of total rows, e.g. "1 de 18" for trip 1001's eighteen events
    // with the first row current, and "0 de 0" once a domain switch empties the list.
    QString counter() const { return child<GridView>("grdPrincipal")->counterText(); }
    void searchTrip(const QString &trip) const
    {
        auto *edit = child<QLineEdit>("edtViagem");
        edit->setFocus();
        QTest::keyClicks(edit, trip);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // The grabbed picture must be the full 1280×800 window, so a shrunk or partly grabbed window
    // fails here.
    void save(const QString &name) const
    {
        QImage shot;
        DemoWindowTest::save(name, &shot);
        EXPECT_EQ(shot.size(), QSize(1280, 800));
    }
};

// Also renders build-folder/screenshots/main-window*.png for a look by eye and for the README.
TEST_F(DemoCentre, TripAndPlateSearchesShowEventsInEveryDomain)
{
    EXPECT_EQ(child<QLabel>("lblDominioAtual")->text(), QStringLiteral("Transportes Araucária"));
    save(QStringLiteral("main-window-start.png"));

    searchTrip(QStringLiteral("1001"));
    EXPECT_EQ(counter(), QStringLiteral("1 de 18"));
    save(QStringLiteral("main-window.png"));

    auto *trip = child<QLineEdit>("edtViagem");
    trip->setFocus();
    // Four backspaces erase the four digits of "1001", so the plate search is not also narrowed by
    // trip.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(trip, Qt::Key_Backspace);
    auto *plate = child<QLineEdit>("edtVeiculo");
    plate->setFocus();
    QTest::keyClicks(plate, QStringLiteral("ABC1D23"));
    child<DateEdit>("edtDataInicial")->setValue(QDate(2026, 11, 1));
    child<DateEdit>("edtDataFinal")->setValue(QDate(2026, 11, 30));
    QTest::keyClick(plate, Qt::Key_Return);
    EXPECT_EQ(counter(), QStringLiteral("1 de 132"));

    auto *domains = child<QComboBox>("cmbDominios");
    domains->setFocus();
    // Down moves the domain list to its next entry and cxButton1 applies the switch, which changes
    // the shown domain and empties the grid.
    QTest::keyClick(domains, Qt::Key_Down);
    QTest::mouseClick(child<QToolButton>("cxButton1"), Qt::LeftButton);
    EXPECT_EQ(child<QLabel>("lblDominioAtual")->text(), QStringLiteral("Logística Ipê"));
    EXPECT_EQ(counter(), QStringLiteral("0 de 0"));
    searchTrip(QStringLiteral("2001"));
    EXPECT_EQ(counter(), QStringLiteral("1 de 31"));

    EXPECT_TRUE(boxes.boxes().empty()) << boxes.texts().join(u'\n').toStdString();
}

// The views and their models point at the result sets without owning them: they must all be gone before the
// first result set goes, the track window's too.
TEST_F(DemoCentre, ClosingTheWindowFreesItsViewsAndModelsBeforeTheResultSets)
{
    searchTrip(QStringLiteral("1001"));
    ASSERT_EQ(counter(), QStringLiteral("1 de 18"));
    clickTab("pgcInformacoes", 2); // the rule tab loads its lists
    QTest::mouseClick(child<QToolButton>("btnTrajeto"), Qt::LeftButton);
    ASSERT_NE(child<QWidget>("frmTrajeto"), nullptr);

    // QPointer watches each widget and model without owning it and turns null once that object is
    // destroyed, so the survivors can be counted later.
    std::vector<QPointer<QObject>> overTheRows;
    for (QObject *object : window->findChildren<QObject *>())
        if (object->isWidgetType() || qobject_cast<QAbstractItemModel *>(object))
            overTheRows.emplace_back(object);
    const QList<TVantClientDataSet *> resultSets = window->findChildren<TVantClientDataSet *>();
    ASSERT_FALSE(resultSets.isEmpty());
    qsizetype leftAtTheFirst = -1;
    // Only the first result set to be destroyed records how many watched objects still live; later
    // ones find the count no longer negative and leave it alone.
    for (TVantClientDataSet *resultSet : resultSets)
        QObject::connect(resultSet, &QObject::destroyed, [&] {
            if (leftAtTheFirst < 0)
                leftAtTheFirst = std::count_if(overTheRows.begin(), overTheRows.end(),
                                               [](const QPointer<QObject> &o) { return !o.isNull(); });
        });
    // Destroying the window destroys its children; a count of 0 taken at the first result set
    // means every view and model was already gone by then.
    window.reset();
    EXPECT_EQ(leftAtTheFirst, 0) << "of " << overTheRows.size() << " views, models and other widgets";
}

} // namespace
} // namespace brevio::test
