#pragma once
#include "track/geo.h"

#include <span>
#include <vector>

namespace brevio::track {

/// The screen points of a plane polyline worth drawing, first and last always kept:
/// - a point less than a device pixel (devicePixelRatio of them to a screen unit) from the last one kept,
///   across and down, adds nothing, so no two kept points share a pixel;
/// - a point that lies, with the last one kept and the next one, beyond the same edge of view adds nothing
///   either: the lines through it could never enter the view.
/// out is cleared first, so one buffer serves every paint.
void decimateToPixels(std::span<const QPointF> plane, const ScreenFit &fit, const QRectF &view,
                      std::vector<QPointF> &out, double devicePixelRatio = 1);

/// The markers worth drawing, in list order: those within view, and of several in one device pixel only the
/// last, which would be drawn over the others anyway. out is cleared first.
void markersToPixels(std::span<const QPointF> markers, const QRectF &view, std::vector<int> &out,
                     double devicePixelRatio = 1);

} // namespace brevio::track
