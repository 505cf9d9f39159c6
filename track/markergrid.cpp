/*
 * Buckets marker points in square cells one reach wide so that a hit test searches only the nine
 * cells around the query. rebuild copies the points and must come before nearest.
 */
#include "track/markergrid.h"

#include <cmath>

namespace brevio::track {

// floor keeps negative coordinates in the right cell: -0.5 with reach 1 falls in cell -1, not 0.
qint64 MarkerGrid::cellOf(double v) const { return qint64(std::floor(v / m_reach)); }

void MarkerGrid::rebuild(std::span<const QPointF> points, double reach)
{
    m_points.assign(points.begin(), points.end());
    m_reach = reach;
    m_buckets.clear();
    for (size_t i = 0; i < m_points.size(); ++i)
        m_buckets[key(cellOf(m_points[i].x()), cellOf(m_points[i].y()))].push_back(int(i));
}

int MarkerGrid::nearest(QPointF at) const
{
    int best = -1;
    // Only points strictly closer than reach count, and at one cell per reach the 3×3
    // neighbourhood holds every such point.
    double bestDistance = m_reach * m_reach;
    const qint64 column = cellOf(at.x()), row = cellOf(at.y());
    for (qint64 c = column - 1; c <= column + 1; ++c)
        for (qint64 r = row - 1; r <= row + 1; ++r) {
            const auto bucket = m_buckets.find(key(c, r));
            if (bucket == m_buckets.end())
                continue;
            for (const int i : bucket->second) {
                const QPointF d = m_points[size_t(i)] - at;
                const double distance = d.x() * d.x() + d.y() * d.y();
                // A tie goes to the higher index, the later marker.
                if (distance < bestDistance || (distance == bestDistance && i > best)) {
                    best = i;
                    bestDistance = distance;
                }
            }
        }
    return best;
}

} // namespace brevio::track
