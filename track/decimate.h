#pragma once
#include "track/geo.h"

#include <span>
#include <vector>

namespace brevio::track {

/// The screen points of a plane polyline worth drawing: a point less than a device pixel (devicePixelRatio
/// of them to a screen unit) from the last one kept, across and down, adds nothing and is dropped; so no
/// two kept points share a pixel. The first and the last are always kept. out is cleared first, so one
/// buffer serves every paint.
void decimateToPixels(std::span<const QPointF> plane, const ScreenFit &fit, std::vector<QPointF> &out,
                      double devicePixelRatio = 1);

} // namespace brevio::track
