#pragma once
#include "track/geo.h"

#include <span>
#include <vector>

namespace brevio::track {

/// The screen points of a plane polyline worth drawing: a point that falls in the same device pixel
/// (devicePixelRatio of them to a screen unit) as the last one kept adds nothing and is dropped; the
/// first and the last are always kept. out is cleared first, so one buffer serves every paint.
void decimateToPixels(std::span<const QPointF> plane, const ScreenFit &fit, std::vector<QPointF> &out,
                      double devicePixelRatio = 1);

} // namespace brevio::track
