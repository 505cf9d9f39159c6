#pragma once
#include <QRectF>

class QPainter;

namespace brevio::track {

struct TrackData;

/// The scale bar at the bottom left of bounds, for metresPerPixel.
void drawScaleBar(QPainter &painter, const QRectF &bounds, double metresPerPixel);
/// The north arrow, "N" over an arrow pointing up, at the top right of bounds.
void drawNorthArrow(QPainter &painter, const QRectF &bounds);
/// The legend at the top left: the search the track shows, the marker kinds, the focused event's ring (when a
/// picture may show one), the history's line (one a trip, named, when it spans several) and the track's note.
void drawLegend(QPainter &painter, const QRectF &bounds, const TrackData &track, bool withFocus);

} // namespace brevio::track
