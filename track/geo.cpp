/*
 * Projects positions onto a flat plane and maps that plane to screen through a scale and an
 * offset, with y flipped so north is up. Zoom and pan return adjusted copies instead of changing
 * the fit.
 */
#include "track/geo.h"

#include <algorithm>
#include <cmath>

namespace brevio::track {

Plane Plane::between(double south, double north)
{
    Plane plane;
    // The mean latitude in radians; for 40 to 50 degrees, cos 45° ≈ 0.707 shrinks longitudes.
    plane.m_lonScale = std::cos((south + north) / 2 * 3.14159265358979323846 / 180.0);
    return plane;
}

ScreenFit::ScreenFit(const QRectF &area, const QRectF &screen, double margin, double minExtent)
{
    const double width = std::max(area.width(), minExtent), height = std::max(area.height(), minExtent);
    // Using the smaller ratio keeps the aspect: for an area of 0.02 by 0.01 on 1000 by 800 with
    // margin 50, min(900/0.02, 700/0.01) gives 45000.
    m_scale = std::min(std::max(1.0, screen.width() - 2 * margin) / width,
                       std::max(1.0, screen.height() - 2 * margin) / height);
    const QPointF centre = area.center();
    m_dx = screen.center().x() - m_scale * centre.x();
    // Added because toScreen subtracts y, so the area's centre lands at the screen centre.
    m_dy = screen.center().y() + m_scale * centre.y();
}

ScreenFit ScreenFit::zoomedAt(QPointF anchor, double factor) const
{
    ScreenFit zoomed = *this;
    zoomed.m_scale *= factor;
    // The anchor stays put: anchor + f·(dx + s·x − anchor) equals the anchor whenever the old fit
    // placed that point there.
    zoomed.m_dx = anchor.x() + (m_dx - anchor.x()) * factor;
    zoomed.m_dy = anchor.y() + (m_dy - anchor.y()) * factor;
    return zoomed;
}

ScreenFit ScreenFit::shiftedBy(QPointF delta) const
{
    ScreenFit shifted = *this;
    shifted.m_dx += delta.x();
    shifted.m_dy += delta.y();
    return shifted;
}

} // namespace brevio::track
