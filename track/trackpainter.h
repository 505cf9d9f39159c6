#pragma once
#include "track/geo.h"

#include <QSizeF>
#include <optional>
#include <span>
#include <vector>

class QPainter;

namespace brevio::track {

struct TrackData;

/// Room left around the whole track for the legend, the north arrow and the scale bar.
inline constexpr double trackMargin = 48;

/// Draws a track as the track window shows it, keeping the buffers of the points drawn so that one painter
/// serves every paint of a view.
class TrackPainter {
public:
    /// Draws track over rect at fit: the background, the history as a fine line a trip, the events as a line with a
    /// marker each at markers (their screen points at fit), coloured by kind, the marker of index focused ringed
    /// (-1: the focused event has none; no value: no event is in focus, and the legend leaves the ring out), then
    /// the scale bar, the north arrow and the legend. A track without positions says so instead. ratio is the
    /// device pixels to a unit of rect.
    void paint(QPainter &painter, const QRectF &rect, const TrackData &track, const ScreenFit &fit,
               std::span<const QPointF> markers, std::optional<int> focused, double ratio);

private:
    std::vector<QPointF> m_drawn;    ///< the points of the line being drawn
    std::vector<int> m_drawnMarkers; ///< the markers being drawn
};

/// The whole track in a picture of size at the painter's origin, as a track window of that size first shows it,
/// with no event in focus; ratio as for TrackPainter::paint.
void drawWholeTrack(QPainter &painter, const QSizeF &size, const TrackData &track, double ratio);

} // namespace brevio::track
