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
    if (!lat || !lon || !std::isfinite(*lat) || !std::isfinite(*lon) || std::abs(*lat) > 90 || std::abs(*lon) > 180
        || (*lat == 0 && *lon == 0))
        return std::nullopt;
    return GeoPoint{*lat, *lon};
}

bool readable(const TVantClientDataSet &ds) { return ds.isActive() && !ds.isEmpty(); }

} // namespace

std::vector<EventPosition> readEventPositions(const TVantClientDataSet &list)
{
    std::vector<EventPosition> events;
    if (!readable(list))
        return events;
    const int lat = list.fieldIndex(QStringLiteral("VLLAT")), lon = list.fieldIndex(QStringLiteral("VLLONG"));
    const int nonConformity = list.fieldIndex(QStringLiteral("CDNCONF")), target = list.fieldIndex(QStringLiteral("CDALVO"));
    for (int row = 0; row < list.recordCount(); ++row)
        if (const std::optional<GeoPoint> at = positionAt(list, row, lat, lon)) {
            const EventFacts facts{qint32(numberAt(list, row, nonConformity).value_or(0)),
                                   qint32(numberAt(list, row, target).value_or(0))};
            events.push_back({*at, row, markerKindOf(facts)});
        }
    return events;
}

std::vector<GeoPoint> readHistoryPositions(const TVantClientDataSet &history)
{
    std::vector<GeoPoint> positions;
    if (!readable(history))
        return positions;
    const int lat = history.fieldIndex(QStringLiteral("VLLAT")), lon = history.fieldIndex(QStringLiteral("VLLONG"));
    const int when = history.fieldIndex(QStringLiteral("DTEVENTO"));
    std::vector<std::pair<double, GeoPoint>> timed;
    for (int row = 0; row < history.recordCount(); ++row)
        if (const std::optional<GeoPoint> at = positionAt(history, row, lat, lon))
            timed.push_back({numberAt(history, row, when).value_or(std::numeric_limits<double>::infinity()), *at});
    // The server sends the newest first, or in any order: the line runs the way the vehicle went.
    std::stable_sort(timed.begin(), timed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    positions.reserve(timed.size());
    for (const auto &t : timed)
        positions.push_back(t.second);
    return positions;
}

TrackData projectTrack(std::span<const EventPosition> events, std::span<const GeoPoint> history)
{
    TrackData track;
    double south = 90, north = -90;
    for (const EventPosition &e : events)
        south = std::min(south, e.at.lat), north = std::max(north, e.at.lat);
    for (const GeoPoint &p : history)
        south = std::min(south, p.lat), north = std::max(north, p.lat);
    if (south > north)
        return track;
    const Plane plane = Plane::between(south, north);
    double left = std::numeric_limits<double>::infinity(), right = -left;
    const auto add = [&](std::vector<QPointF> &into, GeoPoint p) {
        const QPointF q = plane.project(p);
        left = std::min(left, q.x()), right = std::max(right, q.x());
        into.push_back(q);
    };
    track.events.reserve(events.size());
    for (const EventPosition &e : events) {
        add(track.events, e.at);
        track.eventRows.push_back(e.row);
        track.eventKinds.push_back(e.kind);
    }
    track.history.reserve(history.size());
    for (const GeoPoint &p : history)
        add(track.history, p);
    track.area = QRectF(QPointF(left, south), QPointF(right, north));
    return track;
}

} // namespace brevio::track
