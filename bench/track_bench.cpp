// Painting a track of 100,000 history positions and 40 events: the track view (positions projected once, thinned
// to the pixel at each paint, with its legend, scale bar and north arrow) against a competent bare painter doing
// the same drawing work: each projected position kept only when it leaves the pixel of the last one kept, one
// antialiased polyline with the view's pen, the events' line and markers. Both alternate in each round.
#include "measure.h"

#include "track/geo.h"
#include "track/markerkinds.h"
#include "track/trackdata.h"
#include "track/trackstyle.h"
#include "track/trackview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdio>
#include <random>

namespace {

using namespace brevio::track;

constexpr int positions = 100'000;
constexpr int rounds = 21;
const QSize size(900, 640);

/// Two weeks of positions every 12 seconds between São Paulo and Curitiba and back, with the scatter of a receiver.
std::vector<GeoPoint> history()
{
    std::mt19937 random(1390);
    std::normal_distribution<double> scatter(0, 0.0002);
    std::vector<GeoPoint> points;
    for (int i = 0; i < positions; ++i) {
        const double f = std::fmod(double(i) / positions * 6, 2.0), leg = f < 1 ? f : 2 - f;
        points.push_back({-23.55 - 1.88 * leg + 0.3 * std::sin(leg * 3.14159) + scatter(random),
                          -46.63 - 2.64 * leg + scatter(random)});
    }
    return points;
}

std::vector<EventPosition> events(const std::vector<GeoPoint> &history)
{
    std::vector<EventPosition> events;
    for (int row = 0; row < 40; ++row)
        events.push_back({history[size_t(row) * (positions / 40)], row, row % 3});
    return events;
}

template <class Paint> double ms(Paint paint)
{
    QElapsedTimer timer;
    timer.start();
    paint();
    return double(timer.nsecsElapsed()) / 1e6;
}

/// The screen points of a line, each one kept only when it lies a pixel or more from the last one kept.
void thinToPixels(const std::vector<QPointF> &plane, const ScreenFit &fit, std::vector<QPointF> &out)
{
    out.clear();
    for (const QPointF &p : plane) {
        const QPointF s = fit.toScreen(p);
        if (out.empty() || std::abs(s.x() - out.back().x()) >= 1 || std::abs(s.y() - out.back().y()) >= 1)
            out.push_back(s);
    }
    if (!plane.empty() && out.back() != fit.toScreen(plane.back()))
        out.push_back(fit.toScreen(plane.back()));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::vector<GeoPoint> positionsRead = history();
    const std::vector<EventPosition> eventsRead = events(positionsRead);

    QElapsedTimer timer;
    timer.start();
    TrackData track = projectTrack(eventsRead, positionsRead);
    const double projectMs = double(timer.nsecsElapsed()) / 1e6;
    const TrackData plain = track;

    TrackView view;
    view.resize(size);
    view.setTrack(std::move(track));
    view.setFocusedRow(3);
    QImage ours(size, QImage::Format_ARGB32_Premultiplied), bare(size, QImage::Format_ARGB32_Premultiplied);
    const ScreenFit fit(plain.area, QRectF(QPoint(), size), 48);

    const std::span<const MarkerKind> kinds = markerKinds();
    std::vector<QPointF> thinned;
    std::vector<double> oursMs, bareMs, ratios;
    for (int round = 0; round < rounds; ++round) {
        oursMs.push_back(ms([&] { view.render(&ours); }));
        bareMs.push_back(ms([&] {
            QPainter painter(&bare);
            painter.fillRect(bare.rect(), QColor(style::background));
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(QColor(style::tripLine(0)), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            thinToPixels(plain.history, fit, thinned);
            painter.drawPolyline(thinned.data(), int(thinned.size()));
            painter.setPen(QPen(QColor(style::eventLine), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            thinToPixels(plain.events, fit, thinned);
            painter.drawPolyline(thinned.data(), int(thinned.size()));
            painter.setPen(QPen(Qt::white, 1.5));
            for (size_t i = 0; i < plain.events.size(); ++i) {
                painter.setBrush(QColor(kinds[size_t(plain.eventKinds[i])].colour));
                painter.drawEllipse(fit.toScreen(plain.events[i]), 5.0, 5.0);
            }
        }));
        ratios.push_back(oursMs.back() / bareMs.back());
    }
    thinToPixels(plain.history, fit, thinned);
    if (thinned.size() < 2)
        return brevio::bench::measuredNothing("the track has no line to draw");
    std::printf("%d positions projected once in %.1f ms; the bare painter drew %zu of them\n", positions, projectMs,
                thinned.size());
    std::printf("track view paint %.2f ms, bare thinned polyline %.2f ms (medians of %d rounds)\n",
                brevio::bench::median(oursMs), brevio::bench::median(bareMs), rounds);
    std::printf("track ratio %.2f (median of the rounds' ratios)\n", brevio::bench::median(ratios));
    brevio::bench::printLoadAverage();
    return 0;
}
