#pragma once
#include <QPointF>
#include <QRectF>

namespace brevio::track {

/// A position in degrees.
struct GeoPoint {
    double lat = 0;
    double lon = 0;
};

/// Metres along one degree of latitude on a sphere of the Earth's mean radius.
inline constexpr double metresPerDegree = 6'371'000.0 * 3.14159265358979323846 / 180.0;

/// The flat plane the track is drawn on: x east, y north, both in degrees of latitude, longitudes
/// shrunk by the cosine of the middle latitude so that short distances keep their shape.
class Plane {
public:
    /// A plane centred on the latitudes from south to north.
    static Plane between(double south, double north);
    QPointF project(GeoPoint p) const { return {p.lon * m_lonScale, p.lat}; }

private:
    double m_lonScale = 1;
};

/// Places plane points on screen: the area fits the screen less a margin on every side, its
/// aspect kept and centred; north is up.
class ScreenFit {
public:
    ScreenFit() = default;
    /// An area thinner than minExtent (degrees) is widened around its centre, so a single point still fits.
    ScreenFit(const QRectF &area, const QRectF &screen, double margin, double minExtent = 0.01);
    QPointF toScreen(QPointF plane) const { return {m_dx + m_scale * plane.x(), m_dy - m_scale * plane.y()}; }
    /// The same fit magnified by factor around anchor, a screen point that stays where it is.
    ScreenFit zoomedAt(QPointF anchor, double factor) const;
    /// The same fit moved by delta on screen.
    ScreenFit shiftedBy(QPointF delta) const;
    /// Screen pixels per degree of latitude.
    double scale() const { return m_scale; }
    double metresPerPixel() const { return metresPerDegree / m_scale; }

private:
    double m_scale = 1;
    double m_dx = 0;
    double m_dy = 0;
};

} // namespace brevio::track
