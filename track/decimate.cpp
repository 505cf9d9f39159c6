#include "track/decimate.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace brevio::track {

namespace {
/// Which edges of view a point lies beyond, one bit each.
int beyond(QPointF p, const QRectF &view)
{
    return (p.x() < view.left()) | (p.x() > view.right()) << 1 | (p.y() < view.top()) << 2
           | (p.y() > view.bottom()) << 3;
}
} // namespace

void decimateToPixels(std::span<const QPointF> plane, const ScreenFit &fit, const QRectF &view,
                      std::vector<QPointF> &out, double devicePixelRatio)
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
    if (last == 0)
        return;
    QPointF p = fit.toScreen(plane[1]);
    for (size_t i = 1; i < last; ++i) {
        const QPointF next = fit.toScreen(plane[i + 1]);
        const bool near = std::abs(p.x() - kept.x()) < pixel && std::abs(p.y() - kept.y()) < pixel;
        if (!near && (beyond(kept, view) & beyond(p, view) & beyond(next, view)) == 0) {
            out.push_back(p);
            kept = p;
        }
        p = next;
    }
    out.push_back(p);
}

void markersToPixels(std::span<const QPointF> markers, const QRectF &view, std::vector<int> &out, double devicePixelRatio)
{
    out.clear();
    std::unordered_set<qint64> taken;
    for (size_t i = markers.size(); i-- > 0;) {
        const QPointF p = markers[i];
        if (!view.contains(p))
            continue;
        const qint64 pixel = qint64(std::floor(p.x() * devicePixelRatio)) << 32 | quint32(qint32(std::floor(p.y() * devicePixelRatio)));
        if (taken.insert(pixel).second)
            out.push_back(int(i));
    }
    std::reverse(out.begin(), out.end());
}

} // namespace brevio::track
