/*
 * Keeps two screen fits of the track: the whole one, refitted on each new track or size, and the
 * shown one, which drags and wheel steps move and zoom. Every change of the shown fit recomputes
 * the markers' screen points and the click grid before repainting, so painting and clicks use the
 * same points.
 */
#include "track/trackview.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace brevio::track {

namespace {
constexpr double clickReach = 9;   // a click this close to a marker takes it
constexpr double wheelStep = 1.25; // magnification of one notch of the wheel
constexpr double zoomOut = 0.5;    // the least and the most magnification of the whole track
constexpr double zoomIn = 256;
} // namespace

TrackView::TrackView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("trackView"));
    setMinimumSize(320, 240);
}

void TrackView::setTrack(TrackData track)
{
    m_track = std::move(track);
    place();
    update();
}

void TrackView::setFocusedRow(int row)
{
    m_focusedRow = row;
    update();
}

int TrackView::markerIndexOf(int row) const
{
    // The binary search needs eventRows in ascending order; a row with no marker gives -1.
    const auto at = std::lower_bound(m_track.eventRows.begin(), m_track.eventRows.end(), row);
    return at != m_track.eventRows.end() && *at == row ? int(at - m_track.eventRows.begin()) : -1;
}

QPointF TrackView::markerPosition(int row) const
{
    const int index = markerIndexOf(row);
    return index < 0 ? QPointF() : m_markers[size_t(index)];
}

void TrackView::place()
{
    // Resetting both fits discards any zoom or drag.
    m_whole = m_fit = ScreenFit(m_track.area, QRectF(rect()), trackMargin);
    placeMarkers();
}

void TrackView::placeMarkers()
{
    m_markers.clear();
    m_markers.reserve(m_track.events.size());
    for (const QPointF &p : m_track.events)
        m_markers.push_back(m_fit.toScreen(p));
    m_hits.rebuild(m_markers, clickReach);
}

void TrackView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void TrackView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const int index = m_hits.nearest(event->position());
    // A click on a marker only emits the signal and starts no drag, so moving the mouse afterwards
    // leaves the view still.
    if (index >= 0)
        emit markerClicked(m_track.eventRows[size_t(index)]);
    else
        m_dragFrom = event->position();
}

void TrackView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragFrom || !(event->buttons() & Qt::LeftButton))
        return QWidget::mouseMoveEvent(event);
    m_fit = m_fit.shiftedBy(event->position() - *m_dragFrom);
    // Each move shifts by the step since the last event, so the track follows the mouse exactly.
    m_dragFrom = event->position();
    placeMarkers();
    update();
}

void TrackView::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragFrom.reset();
    QWidget::mouseReleaseEvent(event);
}

void TrackView::wheelEvent(QWheelEvent *event)
{
    // One notch of 120 multiplies the scale by 1.25, and a backward notch divides by it.
    const double wanted = m_fit.scale() * std::pow(wheelStep, event->angleDelta().y() / 120.0);
    // The bounds come from the whole fit, not the current one, so the view stays between half and
    // 256 times the whole track's scale.
    const double scale = std::clamp(wanted, m_whole.scale() * zoomOut, m_whole.scale() * zoomIn);
    m_fit = m_fit.zoomedAt(event->position(), scale / m_fit.scale());
    placeMarkers();
    update();
}

void TrackView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_painter.paint(painter, QRectF(rect()), m_track, m_fit, m_markers, markerIndexOf(m_focusedRow), devicePixelRatioF());
}

} // namespace brevio::track
