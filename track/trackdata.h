#pragma once
#include "track/geo.h"

#include <span>
#include <vector>

namespace brevio {
class TVantClientDataSet;
}

namespace brevio::track {

/// An event with a position: its row in the event list and its markerKinds() index.
struct EventPosition {
    GeoPoint at;
    int row = 0;
    int kind = 0;
};

/// What the track draws, projected once per change of the lists.
struct TrackData {
    std::vector<QPointF> events;  ///< the events' plane points, in the list's order
    std::vector<int> eventRows;   ///< the list row of each
    std::vector<int> eventKinds;  ///< the markerKinds() index of each
    std::vector<QPointF> history; ///< the history's plane points, oldest first
    QRectF area;                  ///< bounds of every point, events and history
    bool isEmpty() const { return events.empty() && history.empty(); }
};

/// The events of the list (VLLAT, VLLONG, CDNCONF, CDALVO) with a usable position, in its order;
/// none while it is closed.
std::vector<EventPosition> readEventPositions(const TVantClientDataSet &list);
/// The history's positions (VLLAT, VLLONG), ordered by DTEVENTO, oldest first; none while it is closed.
std::vector<GeoPoint> readHistoryPositions(const TVantClientDataSet &history);
/// Projects both on one plane centred on their latitudes.
TrackData projectTrack(std::span<const EventPosition> events, std::span<const GeoPoint> history);

} // namespace brevio::track
