#include "track/trackview.h"

#include "track/decimate.h"
#include "track/markerkinds.h"
#include "track/overlays.h"
#include "track/trackstyle.h"

#include <QMouseEvent>
#include <QWheelEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace brevio::track {

namespace {
constexpr double margin = 48;      // room for the legend, the arrow and the scale bar around the track
constexpr double markerRadius = 5;
constexpr double focusRadius = 11;
constexpr double clickReach = 9;   // a click this close to a marker takes it
constexpr double wheelStep = 1.25; // magnification of one notch of the wheel
constexpr double zoomOut = 0.5;    // the least and the most magnification of the whole track
constexpr double zoomIn = 256;

void drawPolyline(QPainter &painter, const std::vector<QPointF> &points)
{
    if (points.size() > 1)
        painter.drawPolyline(points.data(), int(points.size()));
}

std::span<const QPointF> runOf(const std::vector<QPointF> &points, const TripRun &run)
{
    return std::span(points).subspan(run.begin, run.end - run.begin);
}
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
    m_whole = m_fit = ScreenFit(m_track.area, QRectF(rect()), margin);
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
    const double wanted = m_fit.scale() * std::pow(wheelStep, event->angleDelta().y() / 120.0);
    const double scale = std::clamp(wanted, m_whole.scale() * zoomOut, m_whole.scale() * zoomIn);
    m_fit = m_fit.zoomedAt(event->position(), scale / m_fit.scale());
    placeMarkers();
    update();
}

void TrackView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(style::background));
    if (m_track.isEmpty()) {
        painter.setPen(QColor(0x6b, 0x6b, 0x6b));
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Nenhuma posição para mostrar"));
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    const double ratio = devicePixelRatioF();
    const QRectF view = QRectF(rect()).adjusted(-4, -4, 4, 4); // and the width of a line

    // A line a trip: nothing joins the end of one trip to the start of the next.
    for (size_t i = 0; i < m_track.historyTrips.size(); ++i) {
        painter.setPen(QPen(QColor(style::tripLine(i)), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        decimateToPixels(runOf(m_track.history, m_track.historyTrips[i]), m_fit, view, m_drawn, ratio);
        drawPolyline(painter, m_drawn);
    }
    painter.setPen(QPen(QColor(style::eventLine), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const TripRun &run : m_track.eventTrips) {
        decimateToPixels(runOf(m_track.events, run), m_fit, view, m_drawn, ratio);
        drawPolyline(painter, m_drawn);
    }

    const std::span<const MarkerKind> kinds = markerKinds();
    painter.setPen(QPen(Qt::white, 1.5));
    markersToPixels(m_markers, view.adjusted(-markerRadius, -markerRadius, markerRadius, markerRadius), m_drawnMarkers, ratio);
    for (const int i : m_drawnMarkers) {
        painter.setBrush(QColor(kinds[size_t(m_track.eventKinds[size_t(i)])].colour));
        painter.drawEllipse(m_markers[size_t(i)], markerRadius, markerRadius);
    }
    if (const int focused = markerIndexOf(m_focusedRow); focused >= 0) {
        const QPointF at = m_markers[size_t(focused)];
        painter.setBrush(QColor(kinds[size_t(m_track.eventKinds[size_t(focused)])].colour));
        painter.setPen(QPen(Qt::white, 2));
        painter.drawEllipse(at, markerRadius + 2, markerRadius + 2);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(style::focusRing), 3));
        painter.drawEllipse(at, focusRadius, focusRadius);
    }

    const QRectF bounds = QRectF(rect()).adjusted(10, 10, -10, -10);
    drawScaleBar(painter, bounds, m_fit.metresPerPixel());
    drawNorthArrow(painter, bounds);
    drawLegend(painter, bounds, m_track);
}

} // namespace brevio::track
