#include "track/decimate.h"
#include "track/geo.h"
#include "track/markergrid.h"
#include "track/markerkinds.h"
#include "track/scalebar.h"
#include "track/trackdata.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace brevio::track {
namespace {

const QRectF screen(0, 0, 800, 600);

/// count positions along a gentle arc from São Paulo to Curitiba, as a long trip's history lies.
std::vector<GeoPoint> arc(int count)
{
    std::vector<GeoPoint> points;
    for (int i = 0; i < count; ++i) {
        const double f = double(i) / (count - 1);
        points.push_back({-23.55 - 1.88 * f + 0.3 * std::sin(f * 3.14159), -46.63 - 2.64 * f});
    }
    return points;
}

TEST(TrackFit, KeepsTheAspectInsideTheMarginAndShrinksLongitudesByTheMiddleLatitude)
{
    // Two points a degree of longitude apart at 60° S lie half a degree of latitude apart on the plane.
    const TrackData track = projectTrack({}, std::vector<GeoPoint>{{-60, 10}, {-60, 11}, {-59.5, 10}});
    EXPECT_NEAR(track.area.width(), std::cos(59.75 * 3.14159265358979 / 180), 1e-9);
    EXPECT_NEAR(track.area.height(), 0.5, 1e-9);
    const ScreenFit fit(track.area, screen, 40);
    const QPointF west = fit.toScreen(track.history[0]), east = fit.toScreen(track.history[1]),
                  north = fit.toScreen(track.history[2]);
    EXPECT_NEAR((east.x() - west.x()) / (west.y() - north.y()), track.area.width() / 0.5, 1e-9); // aspect kept
    EXPECT_GT(west.y(), north.y());                                                                // north is up
    for (const QPointF p : {west, east, north})
        EXPECT_TRUE(screen.adjusted(39.99, 39.99, -39.99, -39.99).contains(p)) << p.x() << ',' << p.y();
    // The limiting side (here the height) fills the room between the margins; the other is centred.
    EXPECT_NEAR(west.y() - north.y(), 520, 1e-9);
    EXPECT_NEAR((west.x() + east.x()) / 2, 400, 1e-9);
}

TEST(TrackFit, ASinglePointSitsInTheMiddleAtAFiniteScale)
{
    const TrackData track = projectTrack({}, std::vector<GeoPoint>{{-25.4, -49.27}});
    const ScreenFit fit(track.area, screen, 40);
    EXPECT_TRUE(std::isfinite(fit.scale()));
    EXPECT_NEAR(fit.toScreen(track.history[0]).x(), 400, 1e-6);
    EXPECT_NEAR(fit.toScreen(track.history[0]).y(), 300, 1e-6);
}

TEST(Decimation, KeepsTheEndsAndAtMostOnePointAPixelAlongTheWay)
{
    const TrackData track = projectTrack({}, arc(100'000));
    const ScreenFit fit(track.area, screen, 40);
    std::vector<QPointF> drawn;
    decimateToPixels(track.history, fit, screen, drawn);
    EXPECT_EQ(drawn.front(), fit.toScreen(track.history.front()));
    EXPECT_EQ(drawn.back(), fit.toScreen(track.history.back()));
    // A path that never turns back crosses at most width + height pixels.
    EXPECT_LE(drawn.size(), size_t(screen.width() + screen.height()));
    EXPECT_GT(drawn.size(), size_t(300)); // and still follows the curve
    for (size_t i = 1; i + 1 < drawn.size(); ++i)
        EXPECT_FALSE(std::floor(drawn[i].x()) == std::floor(drawn[i - 1].x())
                     && std::floor(drawn[i].y()) == std::floor(drawn[i - 1].y()));

    // Twice the device pixels a unit keeps up to twice the points.
    std::vector<QPointF> sharp;
    decimateToPixels(track.history, fit, screen, sharp, 2);
    EXPECT_GT(sharp.size(), drawn.size() * 3 / 2);
}

TEST(Decimation, AVehicleStandingStillIsItsFirstAndLastPosition)
{
    // The receiver's scatter, a third of a pixel each way, around the screen's centre: a pixel's corner.
    std::vector<QPointF> parked;
    for (int i = 0; i < 5'000; ++i)
        parked.push_back(QPointF(-46.6 + (i % 2 ? 6e-6 : -6e-6), -23.5 + (i % 3 - 1) * 6e-6));
    std::vector<QPointF> drawn{{1, 1}}; // a previous paint's points go
    const ScreenFit fit(QRectF(-46.6, -23.5, 0, 0), screen, 40);
    ASSERT_EQ(fit.toScreen(QPointF(-46.6, -23.5)), QPointF(400, 300));
    decimateToPixels(parked, fit, screen, drawn);
    EXPECT_EQ(drawn.size(), size_t(2));
    decimateToPixels(std::span<const QPointF>(parked).first(1), fit, screen, drawn);
    EXPECT_EQ(drawn.size(), size_t(1));
    decimateToPixels({}, ScreenFit(), screen, drawn);
    EXPECT_TRUE(drawn.empty());
}

TEST(Decimation, ZoomedInOnlyTheLinesThatCanEnterTheViewRemain)
{
    const TrackData track = projectTrack({}, arc(100'000));
    const ScreenFit whole(track.area, screen, 40);
    const ScreenFit zoomed = whole.zoomedAt(whole.toScreen(track.history[50'000]), 64); // on the line's middle
    std::vector<QPointF> everywhere, clipped;
    decimateToPixels(track.history, zoomed, QRectF(-1e9, -1e9, 2e9, 2e9), everywhere);
    decimateToPixels(track.history, zoomed, screen, clipped);
    EXPECT_LT(clipped.size() * 10, everywhere.size());
    EXPECT_EQ(clipped.front(), everywhere.front());
    EXPECT_EQ(clipped.back(), everywhere.back());
    // What shows is the same line: each point in view lies within a pixel of one drawn.
    int shown = 0;
    for (const QPointF p : everywhere) {
        if (!screen.contains(p))
            continue;
        ++shown;
        EXPECT_TRUE(std::any_of(clipped.begin(), clipped.end(), [&](QPointF q) {
            return std::abs(p.x() - q.x()) <= 1 && std::abs(p.y() - q.y()) <= 1;
        })) << p.x() << ',' << p.y();
    }
    EXPECT_GT(shown, 300);
}

// A plate's month of events can be a hundred thousand markers: one a pixel is drawn, the last in the list,
// as it would lie on top; those beyond the view are not drawn.
TEST(Decimation, MarkersAreDrawnOnceAPixelTheLastOneOnTop)
{
    std::vector<QPointF> markers;
    for (int i = 0; i < 100000; ++i)
        markers.push_back(QPointF(-50 + i * 0.008, 20.5 + (i % 3) * 0.2)); // 125 to a pixel, the first ones left of view
    std::vector<int> drawn;
    markersToPixels(markers, screen, drawn);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back(), 99999);
    EXPECT_EQ(drawn.size(), size_t(750)); // x from 0 to 749.99: one a pixel
    EXPECT_TRUE(std::is_sorted(drawn.begin(), drawn.end()));
    for (const int i : drawn) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(screen.contains(markers[size_t(i)]));
        if (size_t(i) + 1 < markers.size()) {
            ASSERT_NE(std::floor(markers[size_t(i) + 1].x()), std::floor(markers[size_t(i)].x())) << "a later one shares its pixel";
        }
    }

    markersToPixels(markers, screen, drawn, 2); // twice the pixels on a dense screen
    EXPECT_EQ(drawn.size(), size_t(1500));
}

TEST(ScaleBar, TakesTheLongestRoundLengthThatFits)
{
    struct Case { double metresPerPixel, maxPixels, metres; const char *label; };
    const Case cases[] = {
        {1, 160, 100, "100 m"},       {1, 99, 50, "50 m"},       {10, 160, 1000, "1 km"},
        {30, 160, 2000, "2 km"},      {100, 160, 10000, "10 km"}, {400, 160, 50000, "50 km"},
        {3.2, 160, 500, "500 m"},     {1000, 100, 100000, "100 km"},
    };
    for (const Case &c : cases) {
        const ScaleBar bar = roundScaleBar(c.metresPerPixel, c.maxPixels);
        EXPECT_EQ(bar.metres, c.metres) << c.label;
        EXPECT_EQ(bar.label, QString::fromUtf8(c.label));
        EXPECT_LE(bar.pixels, c.maxPixels);
        EXPECT_DOUBLE_EQ(bar.pixels * c.metresPerPixel, c.metres);
    }
}

TEST(MarkerKinds, AnAlarmWinsOverATargetAndEveryOtherEventIsRoutine)
{
    struct Case { qint32 nonConformity, target; const char *kind; };
    const Case cases[] = {{0, 0, "Rotina"}, {7, 0, "Alarme (não conformidade)"}, {0, 120, "Alvo"},
                          {7, 120, "Alarme (não conformidade)"}, {-1, -1, "Rotina"}};
    for (const Case &c : cases)
        EXPECT_STREQ(markerKinds()[size_t(markerKindOf({c.nonConformity, c.target}))].legend, c.kind)
            << c.nonConformity << ' ' << c.target;
    EXPECT_EQ(markerKinds()[0].colour, qRgb(0xd3, 0x2f, 0x2f));
}

TEST(MarkerGrid, FindsTheNearestMarkerWithinReachAmongMany)
{
    std::vector<QPointF> markers;
    for (int i = 0; i < 10'000; ++i)
        markers.push_back(QPointF(i % 100 * 30.0, i / 100 * 30.0));
    markers.push_back(QPointF(300, 300)); // drawn over marker 1010
    MarkerGrid grid;
    grid.rebuild(markers, 9);
    EXPECT_EQ(grid.nearest(QPointF(62, 91)), 302);
    EXPECT_EQ(grid.nearest(QPointF(66, 96)), 302);  // 8.5 px away
    EXPECT_EQ(grid.nearest(QPointF(75, 75)), -1);   // between markers
    EXPECT_EQ(grid.nearest(QPointF(300, 300)), 10'000); // the one on top
    EXPECT_EQ(grid.nearest(QPointF(-5, -5)), 0);    // across a bucket's edge
    EXPECT_EQ(grid.nearest(QPointF(-20, 0)), -1);
}

} // namespace
} // namespace brevio::track
