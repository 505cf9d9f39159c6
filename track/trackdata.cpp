/*
 * Reads the event list and the history from their datasets into geographic points, dropping rows
 * with no usable position, then projects both onto one plane. Events keep their list order, row
 * and marker kind. History points are sorted by time and regrouped so that each trip forms one
 * contiguous run. projectTrack also records the runs of consecutive events of one trip and the
 * bounds of the projected points.
 */
#include "track/trackdata.h"

#include "data/clientdataset.h"
#include "track/markerkinds.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace brevio::track {

namespace {

std::optional<double> numberAt(const TVantClientDataSet &ds, int row, int field)
{
    return ds.column(field).numberAt(ds.storageRow(row));
}

/// A position worth drawing: present, finite, on the globe, and not the 0/0 that stands for none.
std::optional<GeoPoint> positionAt(const TVantClientDataSet &ds, int row, int latField, int lonField)
{
    const std::optional<double> lat = numberAt(ds, row, latField), lon = numberAt(ds, row, lonField);
    // A missing or non-finite value, a latitude beyond ±90 or longitude beyond ±180, or exactly
    // 0/0 rejects the row; 0/15 is kept.
    if (!lat || !lon || !std::isfinite(*lat) || !std::isfinite(*lon) || std::abs(*lat) > 90 || std::abs(*lon) > 180
        || (*lat == 0 && *lon == 0))
        return std::nullopt;
    return GeoPoint{*lat, *lon};
}

bool readable(const TVantClientDataSet &ds) { return ds.isActive() && !ds.isEmpty(); }

/// A whole number of the row, 0 where the list has no such field or the row no value.
qint32 wholeAt(const TVantClientDataSet &ds, int row, int field)
{
    // A field index below 0 gives 0 without any read. The cast truncates fractions, so 2.7 becomes
    // 2.
    return field < 0 ? 0 : qint32(numberAt(ds, row, field).value_or(0));
}

} // namespace

std::vector<EventPosition> readEventPositions(const TVantClientDataSet &list)
{
    std::vector<EventPosition> events;
    if (!readable(list))
        return events;
    const int lat = list.fieldIndex(QStringLiteral("VLLAT")), lon = list.fieldIndex(QStringLiteral("VLLONG"));
    const int nonConformity = list.fieldIndex(QStringLiteral("CDNCONF")), target = list.fieldIndex(QStringLiteral("CDALVO"));
    const int trip = list.fieldIndex(QStringLiteral("CDVIAG"));
    // Rows without a position are skipped, but each kept event carries its list row, so a marker
    // maps back to its list row.
    for (int row = 0; row < list.recordCount(); ++row)
        if (const std::optional<GeoPoint> at = positionAt(list, row, lat, lon)) {
            const EventFacts facts{wholeAt(list, row, nonConformity), wholeAt(list, row, target)};
            events.push_back({*at, row, markerKindOf(facts), wholeAt(list, row, trip)});
        }
    return events;
}

HistoryPositions readHistoryPositions(const TVantClientDataSet &history)
{
    HistoryPositions positions;
    if (!readable(history))
        return positions;
    const int lat = history.fieldIndex(QStringLiteral("VLLAT")), lon = history.fieldIndex(QStringLiteral("VLLONG"));
    const int when = history.fieldIndex(QStringLiteral("DTEVENTO")), tripField = history.fieldIndex(QStringLiteral("CDVIAG"));
    struct Timed {
        double when;
        qint32 trip;
        GeoPoint at;
        size_t rank = 0; ///< of the trip, by its first position
    };
    std::vector<Timed> timed;
    for (int row = 0; row < history.recordCount(); ++row)
        if (const std::optional<GeoPoint> at = positionAt(history, row, lat, lon))
            timed.push_back({numberAt(history, row, when).value_or(std::numeric_limits<double>::infinity()),
                             wholeAt(history, row, tripField), *at});
    // The server sends the newest first, or in any order: the line runs the way the vehicle went.
    std::stable_sort(timed.begin(), timed.end(), [](const Timed &a, const Timed &b) { return a.when < b.when; });
    // One line a trip: the end of one is never joined to the start of the next, even where their times overlap.
    std::vector<qint32> started;
    // A trip's rank is the order in which its first position appears by time: trips 7, 3, 7, 5 in
    // time order get ranks 0, 1, 0, 2.
    for (Timed &t : timed) {
        const auto known = std::find(started.begin(), started.end(), t.trip);
        t.rank = size_t(known - started.begin());
        if (known == started.end())
            started.push_back(t.trip);
    }
    // Stable sorting by rank then groups each trip's positions together while keeping them oldest
    // first.
    std::stable_sort(timed.begin(), timed.end(), [](const Timed &a, const Timed &b) { return a.rank < b.rank; });
    positions.points.reserve(timed.size());
    for (const Timed &t : timed) {
        // A new run starts whenever the trip changes, and its end is moved past every point added.
        if (positions.trips.empty() || positions.trips.back().trip != t.trip)
            positions.trips.push_back({t.trip, positions.points.size(), positions.points.size()});
        positions.points.push_back(t.at);
        positions.trips.back().end = positions.points.size();
    }
    return positions;
}

TrackData projectTrack(std::span<const EventPosition> events, std::span<const GeoPoint> history,
                       std::vector<TripRun> historyTrips)
{
    TrackData track;
    // These start inverted, so with no points at all south stays above north and an empty track is
    // returned.
    double south = 90, north = -90;
    for (const EventPosition &e : events)
        south = std::min(south, e.at.lat), north = std::max(north, e.at.lat);
    for (const GeoPoint &p : history)
        south = std::min(south, p.lat), north = std::max(north, p.lat);
    if (south > north)
        return track;
    // The plane is chosen from the whole latitude span before any point is projected, so events
    // and history share one projection.
    const Plane plane = Plane::between(south, north);
    double left = std::numeric_limits<double>::infinity(), right = -left;
    const auto add = [&](std::vector<QPointF> &into, GeoPoint p) {
        const QPointF q = plane.project(p);
        left = std::min(left, q.x()), right = std::max(right, q.x());
        into.push_back(q);
    };
    track.events.reserve(events.size());
    for (const EventPosition &e : events) {
        // Events are not regrouped, so a trip that recurs after another trip's events gets a
        // second run: trips 1, 1, 2, 1 give three runs.
        if (track.eventTrips.empty() || track.eventTrips.back().trip != e.trip)
            track.eventTrips.push_back({e.trip, track.events.size(), track.events.size()});
        add(track.events, e.at);
        track.eventTrips.back().end = track.events.size();
        track.eventRows.push_back(e.row);
        track.eventKinds.push_back(e.kind);
    }
    track.history.reserve(history.size());
    for (const GeoPoint &p : history)
        add(track.history, p);
    // When no runs are given, the whole history becomes one run of trip 0.
    track.historyTrips = historyTrips.empty() ? std::vector<TripRun>{{0, 0, track.history.size()}} : std::move(historyTrips);
    track.area = QRectF(QPointF(left, south), QPointF(right, north));
    return track;
}

} // namespace brevio::track
