#pragma once
#include "track/geo.h"

#include <QString>
#include <span>
#include <vector>

namespace brevio {
class TVantClientDataSet;
}

namespace brevio::track {

/// An event with a position: its row in the event list, its markerKinds() index and its trip.
struct EventPosition {
    GeoPoint at;
    int row = 0;
    int kind = 0;
    qint32 trip = 0;
};

/// The run of a list of positions that belongs to one trip.
struct TripRun {
    qint32 trip = 0;
    size_t begin = 0, end = 0;
};

/// The history's positions, one trip after another, each trip's oldest first.
struct HistoryPositions {
    std::vector<GeoPoint> points;
    std::vector<TripRun> trips;
};

/// What the track draws, projected once per change of the lists.
struct TrackData {
    std::vector<QPointF> events;  ///< the events' plane points, in the list's order
    std::vector<int> eventRows;   ///< the list row of each
    std::vector<int> eventKinds;  ///< the markerKinds() index of each
    std::vector<TripRun> eventTrips; ///< the runs of consecutive events of one trip: the line breaks between them
    std::vector<QPointF> history; ///< the history's plane points, one trip after another
    std::vector<TripRun> historyTrips; ///< the trips of history, each drawn as a line of its own
    QRectF area;                  ///< bounds of every point, events and history
    QString caption;              ///< the search whose positions these are, named for the legend
    QString note;                 ///< what the legend adds about a layer left out
    bool isEmpty() const { return events.empty() && history.empty(); }
};

/// The events of the list (VLLAT, VLLONG, CDNCONF, CDALVO, CDVIAG) with a usable position, in its order;
/// none while it is closed.
std::vector<EventPosition> readEventPositions(const TVantClientDataSet &list);
/// The history's positions (VLLAT, VLLONG) grouped by trip (CDVIAG), the trips in the order they started,
/// each ordered by DTEVENTO, oldest first; none while it is closed.
HistoryPositions readHistoryPositions(const TVantClientDataSet &history);
/// Projects both on one plane centred on their latitudes. Without historyTrips the history is one line.
TrackData projectTrack(std::span<const EventPosition> events, std::span<const GeoPoint> history,
                       std::vector<TripRun> historyTrips = {});

} // namespace brevio::track
