#include "data/clientdataset.h"
#include "demowindow.h"
#include "track/markerkinds.h"
#include "track/trackstyle.h"
#include "track/trackview.h"
#include "track/trackwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <set>

namespace brevio::test {
namespace {

/// The track window over trip 1001 of the demo centre, driven as an operator would.
class DemoTrack : public DemoWindowTest {
protected:
    QToolButton *trackButton() const { return child<QToolButton>("btnTrajeto"); }
    TVantClientDataSet *events() const { return child<TVantClientDataSet>("cdsPrincipal"); }
    QTableView *grid() const { return child<QTableView>("gtvPrincipal"); }
    TrackWindow *trackWindow() const { return child<TrackWindow>("frmTrajeto"); }
    track::TrackView *view() const { return trackWindow()->view(); }

    void searchTrip(const QString &trip) const
    {
        auto *edit = child<QLineEdit>("edtViagem");
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(4, edit->height() / 2));
        erase(edit);
        QTest::keyClicks(edit, trip);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    static void erase(QLineEdit *edit)
    {
        QTest::keyClick(edit, Qt::Key_End);
        for (qsizetype n = edit->text().size(); n > 0; --n)
            QTest::keyClick(edit, Qt::Key_Backspace);
    }
    void openTrack() const
    {
        QTest::mouseClick(trackButton(), Qt::LeftButton);
        ASSERT_NE(trackWindow(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(trackWindow()));
    }
    QImage picture() const { return view()->grab().toImage(); }
    /// Searches the history with every kind of row, for the criteria in the bar, and goes back to the events.
    void searchHistory() const
    {
        activate();
        clickTab("pgcInformacoes", 1);
        for (QCheckBox *box : child<QWidget>("Panel8")->findChildren<QCheckBox *>())
            if (!box->isChecked())
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        QTest::mouseClick(child<QToolButton>("btnPesquisaHist"), Qt::LeftButton);
        clickTab("pgcInformacoes", 0);
    }
    QRgb pixelAt(const QImage &image, QPointF at) const { return image.pixel(at.toPoint()); }
    int kindOf(int row) const
    {
        return track::markerKindOf({events()->valueAt(row, events()->fieldIndex("CDNCONF")).toInt(),
                                    events()->valueAt(row, events()->fieldIndex("CDALVO")).toInt()});
    }
    /// Whether row's marker stands clear of every other marker and ring, so its own colour shows at its centre.
    bool standsAlone(int row) const
    {
        for (int other = 0; other < events()->recordCount(); ++other) {
            const QPointF d = view()->markerPosition(other) - view()->markerPosition(row);
            if (other != row && std::hypot(d.x(), d.y()) < 16)
                return false;
        }
        return true;
    }
};

TEST_F(DemoTrack, TheButtonFollowsWhetherTheEventListHoldsRowsAndTheWindowFollowsTheList)
{
    EXPECT_EQ(trackButton()->text(), QStringLiteral("Trajeto"));
    EXPECT_FALSE(trackButton()->isEnabled());
    EXPECT_EQ(trackButton()->parentWidget(), child<QToolButton>("btnPesquisar")->parentWidget());

    searchTrip(QStringLiteral("1001"));
    ASSERT_TRUE(trackButton()->isEnabled());
    openTrack();
    EXPECT_EQ(trackWindow()->windowTitle(), QStringLiteral("Trajeto"));
    EXPECT_FALSE(trackWindow()->isModal());
    EXPECT_EQ(view()->markerCount(), 18);

    // A trip without events: an empty list disables the button and clears the open window.
    searchTrip(QStringLiteral("999999"));
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Não foi encontrado dados com os critérios de pesquisa.")});
    EXPECT_FALSE(trackButton()->isEnabled());
    EXPECT_EQ(view()->markerCount(), 0);
    activate();

    // A domain switch closes the list: the same again.
    searchTrip(QStringLiteral("1001"));
    EXPECT_TRUE(trackButton()->isEnabled());
    EXPECT_EQ(view()->markerCount(), 18);
    auto *domains = child<QComboBox>("cmbDominios");
    domains->setFocus();
    QTest::keyClick(domains, Qt::Key_Down);
    QTest::mouseClick(child<QToolButton>("cxButton1"), Qt::LeftButton);
    EXPECT_FALSE(events()->isActive());
    EXPECT_FALSE(trackButton()->isEnabled());
    EXPECT_EQ(view()->markerCount(), 0);

    // Closed, the window catches up when shown again; a second press shows the same window: one per main window.
    trackWindow()->close();
    activate();
    searchTrip(QStringLiteral("2001"));
    openTrack();
    EXPECT_EQ(window->findChildren<TrackWindow *>().size(), 1);
    EXPECT_EQ(view()->markerCount(), events()->recordCount());
    EXPECT_EQ(events()->recordCount(), 31);
}

TEST_F(DemoTrack, AClickOnAMarkerFocusesItsEventAndTheGridsDownKeyMovesTheRing)
{
    searchTrip(QStringLiteral("1001"));
    openTrack();
    EXPECT_EQ(view()->focusedRow(), 0);

    int row = events()->recordCount() - 1;
    while (row > 0 && !standsAlone(row))
        --row;
    ASSERT_GT(row, 1);
    QTest::mouseClick(view(), Qt::LeftButton, {}, view()->markerPosition(row).toPoint() + QPoint(3, -2));
    EXPECT_EQ(events()->currentRow(), row);
    EXPECT_EQ(grid()->currentIndex().row(), row);
    EXPECT_EQ(view()->focusedRow(), row);
    // The ring is drawn around the focused marker and nowhere else.
    const QImage ringed = picture();
    EXPECT_EQ(pixelAt(ringed, view()->markerPosition(row) + QPointF(0, -11)), track::style::focusRing);
    EXPECT_NE(pixelAt(ringed, view()->markerPosition(0) + QPointF(0, -11)), track::style::focusRing);

    // A click beside every marker changes nothing.
    QTest::mouseClick(view(), Qt::LeftButton, {}, QPoint(2, view()->height() / 2));
    EXPECT_EQ(events()->currentRow(), row);

    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_Up);
    EXPECT_EQ(events()->currentRow(), row - 1);
    EXPECT_EQ(view()->focusedRow(), row - 1);
    QTest::keyClick(grid(), Qt::Key_Down);
    EXPECT_EQ(view()->focusedRow(), row);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
}

TEST_F(DemoTrack, EachMarkerShowsTheColourOfItsKind)
{
    searchTrip(QStringLiteral("1001"));
    openTrack();
    const QImage shown = picture();
    std::vector<int> seen(track::markerKinds().size());
    for (int row = 1; row < events()->recordCount(); ++row) { // row 0 is focused, drawn bigger
        if (!standsAlone(row))
            continue;
        const int kind = kindOf(row);
        ++seen[size_t(kind)];
        EXPECT_EQ(pixelAt(shown, view()->markerPosition(row)), track::markerKinds()[size_t(kind)].colour) << row;
    }
    for (size_t kind = 0; kind < seen.size(); ++kind)
        EXPECT_GT(seen[kind], 0) << track::markerKinds()[kind].legend;
}

TEST_F(DemoTrack, DraggingMovesTheTrackAndTheWheelZoomsAroundTheMouse)
{
    searchTrip(QStringLiteral("1001"));
    openTrack();
    const int first = 0, last = events()->recordCount() - 1; // the trip's ends, far apart
    const auto distance = [](QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); };

    // A drag that starts away from every marker moves them all and focuses nothing.
    const auto awayFromMarkers = [&](QPointF at) {
        for (int row = 0; row < events()->recordCount(); ++row)
            if (distance(view()->markerPosition(row), at) < 20)
                return false;
        return true;
    };
    QPoint from(view()->width() / 2, 0);
    while (!awayFromMarkers(from))
        from.ry() += 10;
    const QPointF lastBefore = view()->markerPosition(last);
    QTest::mousePress(view(), Qt::LeftButton, {}, from);
    QTest::mouseMove(view(), from + QPoint(20, 15));
    QTest::mouseMove(view(), from + QPoint(40, 30));
    QTest::mouseRelease(view(), Qt::LeftButton, {}, from + QPoint(40, 30));
    EXPECT_EQ(view()->markerPosition(last), lastBefore + QPointF(40, 30));
    EXPECT_EQ(events()->currentRow(), 0);
    QTest::mouseClick(view(), Qt::LeftButton, {}, view()->markerPosition(last).toPoint());
    EXPECT_EQ(events()->currentRow(), last);

    const auto wheel = [this](QPointF at, int notches) {
        QWheelEvent turn(at, view()->mapToGlobal(at), {}, QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        QApplication::sendEvent(view(), &turn);
    };
    const QPointF anchor = view()->markerPosition(first);
    const double span = distance(anchor, view()->markerPosition(last));
    wheel(anchor, 2);
    EXPECT_LT(distance(view()->markerPosition(first), anchor), 1e-6);
    EXPECT_NEAR(distance(view()->markerPosition(first), view()->markerPosition(last)), span * 1.25 * 1.25, 1e-6);
    wheel(anchor, -10); // beyond half the whole track's size it goes no further
    EXPECT_NEAR(distance(view()->markerPosition(first), view()->markerPosition(last)), span / 2, 1e-6);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
}

TEST_F(DemoTrack, TheHistoryIsDrawnOnlyForTheListsOwnSearchAndOneLineATrip)
{
    searchTrip(QStringLiteral("1001"));
    searchHistory();
    openTrack();
    EXPECT_FALSE(view()->track().history.empty());
    EXPECT_EQ(view()->track().caption, QStringLiteral("Viagem 1001"));
    EXPECT_TRUE(view()->track().note.isEmpty());

    // Another trip's events over the first one's history: the history is left out, and the legend says so.
    activate();
    searchTrip(QStringLiteral("1002"));
    EXPECT_TRUE(view()->track().history.empty());
    EXPECT_EQ(view()->track().caption, QStringLiteral("Viagem 1002"));
    EXPECT_EQ(view()->track().note, QStringLiteral("Histórico de outra pesquisa (Viagem 1001): não desenhado"));

    // A plate over a month: eight trips, each its own line, named in the legend.
    activate();
    auto *trip = child<QLineEdit>("edtViagem");
    QTest::mouseClick(trip, Qt::LeftButton, {}, QPoint(4, trip->height() / 2));
    erase(trip);
    for (const auto &[name, keys] : {std::pair{"edtVeiculo", "abc1d23"}, {"edtDataInicial", "01/11/2026"},
                                     {"edtDataFinal", "30/11/2026"}}) {
        auto *edit = child<QLineEdit>(name);
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(4, edit->height() / 2));
        QTest::keyClicks(edit, QLatin1String(keys));
    }
    QTest::keyClick(child<QLineEdit>("edtDataFinal"), Qt::Key_Return);
    searchHistory();
    ASSERT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    const track::TrackData &shown = view()->track();
    EXPECT_EQ(shown.caption, QStringLiteral("Placa ABC1D23, 01/11/2026 a 30/11/2026"));
    EXPECT_EQ(shown.historyTrips.size(), 8u);
    EXPECT_EQ(shown.eventTrips.size(), 8u);
    std::set<qint32> trips;
    for (const track::TripRun &run : shown.historyTrips)
        EXPECT_TRUE(trips.insert(run.trip).second) << run.trip << " drawn as one line, not joined to another";
}

// Also renders build-folder/screenshots/track.png for the README.
TEST_F(DemoTrack, TheHistorysPositionsAreDrawnBeneathTheEvents)
{
    searchTrip(QStringLiteral("1001"));
    openTrack();
    const QImage before = picture();

    searchHistory();
    ASSERT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();

    // Trip 1001's positions are its events' own, so the history shows only where the list's order (by event
    // time) and the positions' order (by position time) part: there a lighter line shows on the background.
    const QImage after = picture();
    const QRect legend(0, 0, 220, 140);
    int lighter = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) {
            const QColor was(before.pixel(x, y)), now(after.pixel(x, y));
            lighter += !legend.contains(x, y) && was == QColor(track::style::background) && now.blue() > now.red() + 5;
        }
    EXPECT_GT(lighter, 40);
    // Beneath the events: every marker keeps its colour.
    for (int row = 0; row < events()->recordCount(); ++row)
        EXPECT_EQ(pixelAt(after, view()->markerPosition(row)), pixelAt(before, view()->markerPosition(row))) << row;
    QTest::keyClick(grid(), Qt::Key_Down);
    openTrack();
    QImage shot;
    save(QStringLiteral("track.png"), &shot, trackWindow());
    EXPECT_EQ(shot.size(), trackWindow()->size());
}

} // namespace
} // namespace brevio::test
