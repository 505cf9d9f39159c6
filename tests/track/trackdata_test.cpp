/*
 * Tests the track readers on result sets fetched from the simulated centre. readEventPositions
 * keeps rows with a position along with their row and marker kind. readHistoryPositions returns
 * positions oldest first, with one range per trip. projectTrack splits the events' line at trip
 * changes. Each test builds a data set from SQLite SQL, declares its field types, opens it and
 * checks the readers' output, and two tests also check that a closed set gives nothing.
 */
#include "datafixture.h"
#include "track/markerkinds.h"
#include "track/trackdata.h"

#include <gtest/gtest.h>

namespace brevio::test {
namespace {

using sim::SqlType;

/// The positions the track reads from result sets fetched from the simulated centre.
class TrackPositions : public DataTest {};

TEST_F(TrackPositions, EventsWithoutAPositionAreLeftOutAndTheRestKeepTheListsOrderAndTheirKind)
{
    // The seven rows cover each case the reader tells apart: a missing latitude, a missing
    // longitude or 0/0 drops the row, while a latitude of 0 with a real longitude is kept.
    fixture(QStringLiteral(
        "CREATE TABLE EVT(N INTEGER, VLLAT REAL, VLLONG REAL, CDNCONF INTEGER, CDALVO INTEGER);"
        "INSERT INTO EVT VALUES(1, -23.5505, -46.6333, NULL, 900),"  // target
        "                      (2, NULL, -46.7, 5, NULL),"           // no latitude
        "                      (3, 0, 0, NULL, NULL),"               // 0/0 stands for no position
        "                      (4, 0, -46.5, NULL, NULL),"           // on the equator: a position
        "                      (5, -24.1, -47.2, 7, 901),"           // alarm over target
        "                      (6, -25.4, NULL, NULL, NULL),"        // no longitude
        "                      (7, -25.4284, -49.2733, 0, 0);")); // routine
    const QString statement = QStringLiteral("SELECT VLLAT, VLLONG, CDNCONF, CDALVO FROM EVT ORDER BY N");
    auto list = dataSet(statement, statement,
                        {{QStringLiteral("VLLAT"), SqlType::Real},
                         {QStringLiteral("VLLONG"), SqlType::Real},
                         {QStringLiteral("CDNCONF"), SqlType::Int},
                         {QStringLiteral("CDALVO"), SqlType::Int}});
    // Latitude and longitude are single-precision fields, so the expected values below are floats
    // widened to double.
    list->setFields({{QStringLiteral("VLLAT"), FieldType::Single},
                     {QStringLiteral("VLLONG"), FieldType::Single},
                     {QStringLiteral("CDNCONF"), FieldType::Integer},
                     {QStringLiteral("CDALVO"), FieldType::Integer}});
    // A data set that is not yet open gives no positions.
    EXPECT_TRUE(track::readEventPositions(*list).empty()); // closed
    list->open();

    const std::vector<track::EventPosition> events = track::readEventPositions(*list);
    struct Expected { int row; float lat, lon; const char *kind; };
    // Rows 1, 2 and 5 (zero-based) drop out, and each event keeps its index in the list. CDNCONF 7
    // with target 901 gives the alarm, while CDNCONF 0 with CDALVO 0 is routine.
    const Expected expected[] = {{0, -23.5505f, -46.6333f, "Alvo"},
                                 {3, 0, -46.5f, "Rotina"},
                                 {4, -24.1f, -47.2f, "Alarme (não conformidade)"},
                                 {6, -25.4284f, -49.2733f, "Rotina"}};
    ASSERT_EQ(events.size(), std::size(expected));
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].row, expected[i].row);
        EXPECT_EQ(events[i].at.lat, double(expected[i].lat)); // the single-precision value, widened
        EXPECT_EQ(events[i].at.lon, double(expected[i].lon));
        EXPECT_STREQ(track::markerKinds()[size_t(events[i].kind)].legend, expected[i].kind);
    }
}

TEST_F(TrackPositions, TheHistorysPositionsRunOldestFirstAcrossStorageChunks)
{
    // 3,000 rows sent newest first, every hundredth without a position: more rows than one storage chunk holds.
    const QString statement = QStringLiteral("SELECT DTEVENTO, VLLAT, VLLONG FROM HISTORICO");
    auto history = dataSet(statement,
                           QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 3000) "
                                          "SELECT strftime('%Y-%m-%d %H:%M:%S.000', '2026-09-01', '+' || (I * 12) || ' seconds'), "
                                          "CASE WHEN I % 100 = 0 THEN NULL ELSE -23 - I * 0.001 END, -46 - I * 0.001 "
                                          "FROM N ORDER BY I DESC"),
                           {{QStringLiteral("DTEVENTO"), SqlType::DateTime},
                            {QStringLiteral("VLLAT"), SqlType::Float},
                            {QStringLiteral("VLLONG"), SqlType::Float}});
    history->setFields({{QStringLiteral("DTEVENTO"), FieldType::DateTime},
                        {QStringLiteral("VLLAT"), FieldType::Float},
                        {QStringLiteral("VLLONG"), FieldType::Float}});
    history->open();
    ASSERT_EQ(history->recordCount(), 3000);

    const std::vector<track::GeoPoint> positions = track::readHistoryPositions(*history).points;
    ASSERT_EQ(positions.size(), size_t(2970));
    // Oldest first: I = 1 gives -23.001. The last is I = 2999 at -25.999, because 3000 is a
    // multiple of 100 and has no position.
    EXPECT_DOUBLE_EQ(positions.front().lat, -23.001);
    EXPECT_DOUBLE_EQ(positions.back().lat, -25.999);
    for (size_t i = 1; i < positions.size(); ++i)
        ASSERT_LT(positions[i].lon, positions[i - 1].lon) << i;

    history->close();
    // Once the set is closed, the reader returns no points.
    EXPECT_TRUE(track::readHistoryPositions(*history).points.empty());
}

TEST_F(TrackPositions, APlatesPositionsOverSeveralTripsMakeOneLineATripAndTheEventsLineBreaksBetweenThem)
{
    // Trip 20 starts first; trip 30's first position falls between two of trip 20's (a report sent late).
    const QString statement = QStringLiteral("SELECT DTEVENTO, VLLAT, VLLONG, CDVIAG FROM HISTORICO");
    // The rows arrive out of time order: trip 20 at 08:00 and 10:00, and trip 30 at 09:00 on the
    // first and at 10:00 and 11:00 on the third.
    auto history = dataSet(statement,
                           QStringLiteral("SELECT * FROM (VALUES"
                                          " ('2026-11-03 10:00:00.000', -25.0, -49.0, 30),"
                                          " ('2026-11-01 08:00:00.000', -23.0, -46.0, 20),"
                                          " ('2026-11-01 09:00:00.000', -23.1, -46.1, 30),"
                                          " ('2026-11-01 10:00:00.000', -23.2, -46.2, 20),"
                                          " ('2026-11-03 11:00:00.000', -25.1, -49.1, 30))"),
                           {{QStringLiteral("DTEVENTO"), SqlType::DateTime},
                            {QStringLiteral("VLLAT"), SqlType::Float},
                            {QStringLiteral("VLLONG"), SqlType::Float},
                            {QStringLiteral("CDVIAG"), SqlType::Int}});
    history->setFields({{QStringLiteral("DTEVENTO"), FieldType::DateTime},
                        {QStringLiteral("VLLAT"), FieldType::Float},
                        {QStringLiteral("VLLONG"), FieldType::Float},
                        {QStringLiteral("CDVIAG"), FieldType::Integer}});
    history->open();
    const track::HistoryPositions positions = track::readHistoryPositions(*history);
    // Trips are ordered by their first position: trip 20 starts at 08:00, before trip 30 at 09:00.
    ASSERT_EQ(positions.trips.size(), 2u);
    EXPECT_EQ(positions.trips[0].trip, 20);
    EXPECT_EQ(positions.trips[1].trip, 30);
    std::vector<double> lats;
    for (const track::GeoPoint &p : positions.points)
        lats.push_back(p.lat);
    // Points are grouped by trip and then by time within each trip: trip 20's -23.0 and -23.2,
    // then trip 30's -23.1, -25.0 and -25.1. Trip 30's 09:00 point is not put between trip 20's
    // two points.
    EXPECT_EQ(lats, (std::vector<double>{-23.0, -23.2, -23.1, -25.0, -25.1}));
    // The trip ranges are contiguous: trip 20 ends where trip 30 begins.
    EXPECT_EQ(positions.trips[0].end, positions.trips[1].begin);

    // Two events carry trip 20 in their last field and one carries trip 30.
    const std::vector<track::EventPosition> events = {{{-23, -46}, 0, 0, 20}, {{-23.2, -46.2}, 1, 0, 20},
                                                      {{-25, -49}, 2, 0, 30}};
    const track::TrackData drawn = track::projectTrack(events, positions.points, positions.trips);
    ASSERT_EQ(drawn.eventTrips.size(), 2u);
    // The events' first line ends after the two trip-20 events, at index 2, where trip 30's line
    // begins.
    EXPECT_EQ(drawn.eventTrips[0].end, 2u);
    // The history is also drawn as one line for each of the two trips.
    EXPECT_EQ(drawn.historyTrips.size(), 2u);
}

} // namespace
} // namespace brevio::test
