/*
 * Draws the map's overlays on pale, slightly see-through rounded cards inside the bounds the
 * caller passes: a scale bar at the bottom left, a north arrow at the top right and a legend at
 * the top left. The legend first collects its entries, then sizes its card to the widest text and
 * the number of entries, and only then draws.
 */
#include "track/overlays.h"

#include "track/markerkinds.h"
#include "track/scalebar.h"
#include "track/trackdata.h"
#include "track/trackstyle.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace brevio::track {

namespace {
const QColor ink(style::ink);
// An alpha of 225 out of 255 lets the track show faintly through the cards.
const QColor card(255, 255, 255, 225);

void drawCard(QPainter &painter, const QRectF &rect)
{
    painter.setPen(QPen(QColor(0xb0, 0xb6, 0xbc), 1));
    painter.setBrush(card);
    painter.drawRoundedRect(rect, 4, 4);
}
} // namespace

void drawScaleBar(QPainter &painter, const QRectF &bounds, double metresPerPixel)
{
    // The bar is at most 160 pixels and never wider than a third of bounds, so it shrinks on
    // narrow views.
    const ScaleBar bar = roundScaleBar(metresPerPixel, std::min(160.0, bounds.width() / 3));
    const QFontMetricsF metrics(painter.font());
    // The card is as wide as the longer of bar and label plus 8 pixels each side, and sits 30
    // pixels high against the bottom.
    const QRectF box(bounds.left(), bounds.bottom() - 30, std::max(bar.pixels, metrics.horizontalAdvance(bar.label)) + 16, 30);
    drawCard(painter, box);
    // The bar runs 8 pixels above the card's bottom, and the label fills the space above it.
    const double y = box.bottom() - 8, x = box.left() + 8;
    painter.setPen(QPen(ink, 2, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(x, y), QPointF(x + bar.pixels, y));
    painter.drawLine(QPointF(x, y - 5), QPointF(x, y));
    painter.drawLine(QPointF(x + bar.pixels, y - 5), QPointF(x + bar.pixels, y));
    painter.drawText(QRectF(x, box.top() + 2, box.width() - 16, y - box.top() - 6), Qt::AlignLeft | Qt::AlignVCenter,
                     bar.label);
}

void drawNorthArrow(QPainter &painter, const QRectF &bounds)
{
    const QRectF box(bounds.right() - 30, bounds.top(), 30, 44);
    drawCard(painter, box);
    const double cx = box.center().x();
    painter.setPen(ink);
    painter.drawText(QRectF(box.left(), box.top() + 2, box.width(), 14), Qt::AlignCenter, QStringLiteral("N"));
    QPainterPath arrow;
    arrow.moveTo(cx, box.top() + 17);
    arrow.lineTo(cx + 7, box.bottom() - 5);
    arrow.lineTo(cx, box.bottom() - 10);
    arrow.lineTo(cx - 7, box.bottom() - 5);
    arrow.closeSubpath();
    painter.setBrush(ink);
    painter.drawPath(arrow);
}

void drawLegend(QPainter &painter, const QRectF &bounds, const TrackData &track, bool withFocus)
{
    // The search's name, one line per marker kind, the focused event, the history's lines, the note.
    struct Entry { QString text; int kind; QRgb line = 0; };
    // Negative kinds mark entries with no markerKinds() index, so any kind of 0 or more falls to
    // the default case and indexes that table.
    enum { focus = -1, history = -2, plain = -3 };
    std::vector<Entry> entries;
    if (!track.caption.isEmpty())
        entries.push_back({track.caption, plain});
    for (size_t k = 0; k < markerKinds().size(); ++k)
        entries.push_back({QString::fromUtf8(markerKinds()[k].legend), int(k)});
    if (withFocus)
        entries.push_back({QStringLiteral("Evento em foco"), focus});
    // A single trip gets one generic entry. Several trips get one entry each, named by trip number
    // and coloured with the same tripLine(i) the painter uses for that trip's line.
    if (!track.history.empty() && track.historyTrips.size() == 1)
        entries.push_back({QStringLiteral("Histórico de posições"), history, style::tripLine(0)});
    else if (!track.history.empty())
        for (size_t i = 0; i < track.historyTrips.size(); ++i)
            entries.push_back({QStringLiteral("Histórico da viagem %1").arg(track.historyTrips[i].trip), history,
                               style::tripLine(i)});
    if (!track.note.isEmpty())
        entries.push_back({track.note, plain});

    const QFontMetricsF metrics(painter.font());
    // Each entry takes at least 18 pixels, or the font height plus 4 when that is taller.
    const double line = std::max(18.0, metrics.height() + 4);
    double textWidth = 0;
    for (const Entry &e : entries)
        textWidth = std::max(textWidth, metrics.horizontalAdvance(e.text));
    // The extra 40 pixels of width hold the sign column. For example, five entries of 18 pixels
    // make a card 98 pixels high.
    const QRectF box(bounds.topLeft(), QSizeF(textWidth + 40, line * double(entries.size()) + 8));
    drawCard(painter, box);
    for (size_t i = 0; i < entries.size(); ++i) {
        // The sign is centred vertically in its line, 16 pixels in from the card's left edge.
        const QPointF sign(box.left() + 16, box.top() + 4 + line * (double(i) + 0.5));
        switch (entries[i].kind) {
        case focus:
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(QColor(style::focusRing), 2.5));
            painter.drawEllipse(sign, 6.5, 6.5);
            break;
        case history:
            painter.setPen(QPen(QColor(entries[i].line), 2));
            painter.drawLine(sign - QPointF(8, 0), sign + QPointF(8, 0));
            break;
        case plain:
            break;
        default:
            painter.setPen(QPen(Qt::white, 1.5));
            painter.setBrush(QColor(markerKinds()[size_t(entries[i].kind)].colour));
            painter.drawEllipse(sign, 5, 5);
        }
        painter.setPen(ink);
        // Plain entries have no sign, so their text starts near the card's edge.
        const double indent = entries[i].kind == plain ? 8 : 30;
        painter.drawText(QRectF(box.left() + indent, sign.y() - line / 2, textWidth + 4, line),
                         Qt::AlignLeft | Qt::AlignVCenter, entries[i].text);
    }
}

} // namespace brevio::track
