#include "track/decimate.h"

#include <cmath>

namespace brevio::track {

void decimateToPixels(std::span<const QPointF> plane, const ScreenFit &fit, std::vector<QPointF> &out,
                      double devicePixelRatio)
{
    out.clear();
    if (plane.empty())
        return;
    // Measured from the last point kept, not by the pixel it lies in: a receiver's scatter across a pixel's
    // edge would otherwise keep every other point.
    const double pixel = 1 / devicePixelRatio;
    QPointF kept = fit.toScreen(plane.front());
    out.push_back(kept);
    const size_t last = plane.size() - 1;
    for (size_t i = 1; i < last; ++i) {
        const QPointF p = fit.toScreen(plane[i]);
        if (std::abs(p.x() - kept.x()) < pixel && std::abs(p.y() - kept.y()) < pixel)
            continue;
        out.push_back(p);
        kept = p;
    }
    if (last > 0)
        out.push_back(fit.toScreen(plane[last]));
}

} // namespace brevio::track
