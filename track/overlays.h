#pragma once
#include <QRectF>

class QPainter;

namespace brevio::track {

/// The scale bar at the bottom left of bounds, for metresPerPixel.
void drawScaleBar(QPainter &painter, const QRectF &bounds, double metresPerPixel);
/// The north arrow, "N" over an arrow pointing up, at the top right of bounds.
void drawNorthArrow(QPainter &painter, const QRectF &bounds);
/// The legend of the marker kinds, the focused event and, when drawn, the history line, at the top left.
void drawLegend(QPainter &painter, const QRectF &bounds, bool withHistory);

} // namespace brevio::track
