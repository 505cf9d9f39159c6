/*
 * Paints a projected track: the background, one line per history trip, one line per event run, the
 * markers coloured by kind, the focused marker, then the overlays. Each line is thinned to pixels
 * by decimateToPixels into a reused point buffer. markersToPixels fills a reused index buffer with
 * the markers to draw.
 */
#include "track/trackpainter.h"

#include "track/decimate.h"
#include "track/markerkinds.h"
#include "track/overlays.h"
#include "track/trackdata.h"
#include "track/trackstyle.h"

#include <QPainter>

namespace brevio::track {

namespace {
constexpr double markerRadius = 5;
constexpr double focusRadius = 11;

void drawPolyline(QPainter &painter, const std::vector<QPointF> &points)
{
    // A run of fewer than two points draws no line.
    if (points.size() > 1)
        painter.drawPolyline(points.data(), int(points.size()));
}

std::span<const QPointF> runOf(const std::vector<QPointF> &points, const TripRun &run)
{
    // Expects begin ≤ end ≤ points.size(), as projectTrack builds the runs.
    return std::span(points).subspan(run.begin, run.end - run.begin);
}
} // namespace

void TrackPainter::paint(QPainter &painter, const QRectF &rect, const TrackData &track, const ScreenFit &fit,
                         std::span<const QPointF> markers, std::optional<int> focused, double ratio)
{
    painter.fillRect(rect, QColor(style::background));
    if (track.isEmpty()) {
        painter.setPen(QColor(0x6b, 0x6b, 0x6b));
        painter.drawText(rect, Qt::AlignCenter, QStringLiteral("Nenhuma posição para mostrar"));
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF view = rect.adjusted(-4, -4, 4, 4); // and the width of a line

    // A line a trip: nothing joins the end of one trip to the start of the next.
    for (size_t i = 0; i < track.historyTrips.size(); ++i) {
        painter.setPen(QPen(QColor(style::tripLine(i)), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Each call overwrites m_drawn, which is drawn at once before the next run reuses it.
        decimateToPixels(runOf(track.history, track.historyTrips[i]), fit, view, m_drawn, ratio);
        drawPolyline(painter, m_drawn);
    }
    painter.setPen(QPen(QColor(style::eventLine), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const TripRun &run : track.eventTrips) {
        decimateToPixels(runOf(track.events, run), fit, view, m_drawn, ratio);
        drawPolyline(painter, m_drawn);
    }

    const std::span<const MarkerKind> kinds = markerKinds();
    painter.setPen(QPen(Qt::white, 1.5));
    // The view is widened by a marker radius so markers centred just outside it still show their
    // visible part.
    markersToPixels(markers, view.adjusted(-markerRadius, -markerRadius, markerRadius, markerRadius), m_drawnMarkers, ratio);
    for (const int i : m_drawnMarkers) {
        // Markers are indexed by event, so markers and eventKinds need one entry per event in the
        // same order.
        painter.setBrush(QColor(kinds[size_t(track.eventKinds[size_t(i)])].colour));
        painter.drawEllipse(markers[size_t(i)], markerRadius, markerRadius);
    }
    // A value of -1 means the focused row has no marker: nothing is ringed here, yet the legend
    // still lists the ring.
    if (focused && *focused >= 0) {
        const size_t marker = size_t(*focused);
        const QPointF at = markers[marker];
        painter.setBrush(QColor(kinds[size_t(track.eventKinds[marker])].colour));
        painter.setPen(QPen(Qt::white, 2));
        // The focused marker is redrawn 2 pixels larger on top of the others, then ringed at
        // focusRadius.
        painter.drawEllipse(at, markerRadius + 2, markerRadius + 2);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(style::focusRing), 3));
        painter.drawEllipse(at, focusRadius, focusRadius);
    }

    const QRectF bounds = rect.adjusted(10, 10, -10, -10);
    drawScaleBar(painter, bounds, fit.metresPerPixel());
    drawNorthArrow(painter, bounds);
    drawLegend(painter, bounds, track, focused.has_value());
}

void drawWholeTrack(QPainter &painter, const QSizeF &size, const TrackData &track, double ratio)
{
    const QRectF rect(QPointF(), size);
    // The fit uses trackMargin to leave room for the overlays, and std::nullopt keeps the focus
    // ring out of the legend.
    const ScreenFit fit(track.area, rect, trackMargin);
    std::vector<QPointF> markers;
    markers.reserve(track.events.size());
    for (const QPointF &p : track.events)
        markers.push_back(fit.toScreen(p));
    TrackPainter().paint(painter, rect, track, fit, markers, std::nullopt, ratio);
}

} // namespace brevio::track
