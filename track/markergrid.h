#pragma once
#include <QPointF>
#include <span>
#include <unordered_map>
#include <vector>

namespace brevio::track {

/// The markers' screen points in square buckets as wide as the reach of a click, so finding the
/// marker under the mouse looks at nine buckets whatever the number of markers.
class MarkerGrid {
public:
    void rebuild(std::span<const QPointF> points, double reach);
    /// Index of the marker nearest to at within the reach, or -1; of equals, the last (drawn on top).
    int nearest(QPointF at) const;

private:
    static qint64 key(qint64 column, qint64 row) { return (column << 32) ^ (row & 0xffffffff); }
    qint64 cellOf(double v) const;

    std::vector<QPointF> m_points;
    double m_reach = 0;
    std::unordered_map<qint64, std::vector<int>> m_buckets;
};

} // namespace brevio::track
