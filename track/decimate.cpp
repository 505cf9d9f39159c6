#include "track/decimate.h"

#include <cmath>

namespace brevio::track {

void decimateToPixels(std::span<const QPointF> plane, const ScreenFit &fit, std::vector<QPointF> &out,
                      double devicePixelRatio)
{
    out.clear();
    if (plane.empty())
        return;
    QPointF kept = fit.toScreen(plane.front());
    out.push_back(kept);
    double keptX = std::floor(kept.x() * devicePixelRatio), keptY = std::floor(kept.y() * devicePixelRatio);
    const size_t last = plane.size() - 1;
    for (size_t i = 1; i < last; ++i) {
        const QPointF p = fit.toScreen(plane[i]);
        const double x = std::floor(p.x() * devicePixelRatio), y = std::floor(p.y() * devicePixelRatio);
        if (x == keptX && y == keptY)
            continue;
        out.push_back(p);
        keptX = x;
        keptY = y;
    }
    if (last > 0)
        out.push_back(fit.toScreen(plane[last]));
}

} // namespace brevio::track
