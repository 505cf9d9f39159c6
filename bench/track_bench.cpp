// Painting a track of 100,000 history positions: the track view (positions projected once, thinned to the
// pixel grid at each paint) against drawing every projected position as one polyline, as it stands.
#include "track/decimate.h"
#include "track/geo.h"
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
constexpr int rounds = 7;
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

template <class Paint> double bestMs(Paint paint)
{
    double best = 1e9;
    for (int r = 0; r < 3; ++r) {
        QElapsedTimer timer;
        timer.start();
        paint();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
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

    double oursMs = 1e9, bareMs = 1e9;
    for (int round = 0; round < rounds; ++round) {
        oursMs = std::min(oursMs, bestMs([&] { view.render(&ours); }));
        bareMs = std::min(bareMs, bestMs([&] {
            QPainter painter(&bare);
            painter.fillRect(bare.rect(), QColor(style::background));
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(QColor(style::historyLine), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            std::vector<QPointF> all;
            all.reserve(plain.history.size());
            for (const QPointF &p : plain.history)
                all.push_back(fit.toScreen(p));
            painter.drawPolyline(all.data(), int(all.size()));
        }));
    }
    std::vector<QPointF> drawn;
    decimateToPixels(plain.history, fit, QRectF(QPoint(), size), drawn);
    std::printf("%d positions projected once in %.1f ms; %zu of them drawn\n", positions, projectMs, drawn.size());
    std::printf("track view paint %.2f ms (best of %d), undecimated polyline %.2f ms\n", oursMs, rounds * 3, bareMs);
    std::printf("track ratio %.3f\n", oursMs / bareMs);
    return 0;
}
