/*
 * Writes a trip report to a PDF by laying it out with PageFlow on a QPdfWriter. The first page
 * holds the title, the subject and a block with the header facts beside the track picture; the
 * event table starts a new page, and the alarms and their tables follow it. Layout ends before
 * anything is painted, so each footer can give the page count. The output goes through QSaveFile
 * and is committed only after the writer and painter are gone.
 */
#include "report/reportpdf.h"

#include "grid/writefailure.h"
#include "report/pageflow.h"
#include "report/tripreport.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <cerrno>

namespace brevio::report {

namespace {

using Style = PageFlow::Style;

// At 300 dpi one point is 300/72 ≈ 4.17 device units.
constexpr int dotsPerInch = 300;
constexpr double marginMillimetres = 12;
// Example: a rect 2000 units wide gives ratio 2, so a rect 1200 units high is drawn as a picture
// 1000 × 600 pixels.
constexpr double trackPixelsWide = 1000; // the track window's size the picture is drawn at, scaled to its place

/// The header's facts, a label over each value, in a column of width.
double factsHeight(const PageFlow &flow, const TripReport &report, double width)
{
    // This must add up the same heights that drawFacts moves down by, or the block would be sized
    // wrong.
    double height = 0;
    for (const Fact &fact : report.header)
        height += flow.textHeight(fact.label, Style::Note, width) + flow.textHeight(fact.value, Style::Body, width) + flow.points(4);
    return height;
}

void drawFacts(QPainter &painter, const PageFlow &flow, const TripReport &report, const QRectF &column)
{
    double y = column.top();
    for (const Fact &fact : report.header) {
        const double labelHeight = flow.textHeight(fact.label, Style::Note, column.width());
        flow.drawText(painter, fact.label, Style::Note, QRectF(column.left(), y, column.width(), labelHeight), Qt::darkGray);
        y += labelHeight;
        const double valueHeight = flow.textHeight(fact.value, Style::Body, column.width());
        flow.drawText(painter, fact.value, Style::Body, QRectF(column.left(), y, column.width(), valueHeight), Qt::black);
        y += valueHeight + flow.points(4);
    }
}

void drawTrack(QPainter &painter, const TrackPicture &track, const QRectF &rect)
{
    const double ratio = rect.width() / trackPixelsWide;
    // save and restore undo the clip, scale and font, so the border after them is drawn in device
    // units.
    painter.save();
    painter.setClipRect(rect);
    painter.translate(rect.topLeft());
    painter.scale(ratio, ratio);
    QFont font = painter.font();
    font.setPixelSize(12); // as the window's text, in the picture's pixels
    painter.setFont(font);
    track(painter, QSizeF(trackPixelsWide, rect.height() / ratio), ratio);
    painter.restore();
    // A pen of width 0 is cosmetic: one device pixel wide at any scale.
    painter.setPen(QPen(Qt::gray, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect);
}

/// The first page: the title, the header's facts in a column at the left and the track picture filling the rest.
void composeFirstPage(PageFlow &flow, const TripReport &report, const TrackPicture &track)
{
    flow.text(QStringLiteral("Relatório da viagem"), Style::Title);
    flow.text(report.subject, Style::Heading);
    const double factsWidth = flow.width() * 0.27, gap = flow.points(12);
    // room() already subtracts the two waiting headings, so the block fills the rest of the first
    // page; taller facts make it longer.
    const double height = std::max(flow.room(), factsHeight(flow, report, factsWidth));
    // Captures by reference: the draw runs in paint, still inside writeReportPdf, while flow,
    // report and track are alive.
    flow.block(height, [&flow, &report, &track, factsWidth, gap](QPainter &painter, const QRectF &rect) {
        drawFacts(painter, flow, report, QRectF(rect.left(), rect.top(), factsWidth, rect.height()));
        drawTrack(painter, track, rect.adjusted(factsWidth + gap, 0, 0, 0));
    });
}

void composeAlarms(PageFlow &flow, const TripReport &report, const QColor &alarmColour)
{
    flow.text(QStringLiteral("Alarmes (eventos com não conformidade)"), Style::Heading);
    // Without alarms the heading still appears, kept on one page with this sentence.
    if (report.alarms.empty())
        flow.text(QStringLiteral("Nenhum evento da lista tem não conformidade."), Style::Body);
    const double indent = flow.points(10);
    for (size_t i = 0; i < report.alarms.size(); ++i) {
        const Alarm &alarm = report.alarms[i];
        // Each alarm heading waits for its place line or first table, so it never ends a page
        // alone.
        flow.text(QStringLiteral("Alarme %1 de %2: %3").arg(i + 1).arg(report.alarms.size()).arg(alarm.title),
                  Style::Heading, 0, alarmColour);
        if (!alarm.place.isEmpty())
            flow.text(alarm.place, Style::Body, indent);
        for (const Table &table : alarm.tables)
            flow.table(table, indent);
    }
}

} // namespace

void writeReportPdf(const TripReport &report, const TrackPicture &track, const QColor &alarmColour, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        // errno is read at once, before building the message can change it.
        const int error = errno;
        failWriting(path, writeFailureReason(error, file.errorString()));
    }
    {
        // The scope ends the painter and then the writer, which finishes the PDF into the file
        // before commit renames it over path.
        QPdfWriter writer(&file);
        writer.setResolution(dotsPerInch);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                         QMarginsF(marginMillimetres, marginMillimetres, marginMillimetres, marginMillimetres),
                                         QPageLayout::Millimeter));
        writer.setTitle(QStringLiteral("Relatório da viagem - %1").arg(report.subject));
        writer.setCreator(QStringLiteral("Brevio"));

        PageFlow flow(writer);
        composeFirstPage(flow, report, track);
        // The event list starts on the second page.
        flow.newPage();
        flow.table(report.events);
        composeAlarms(flow, report, alarmColour);

        QPainter painter(&writer);
        // Painting comes last, once every page exists, so each footer can count them.
        flow.paint(painter, QStringLiteral("Relatório da viagem · %1").arg(report.subject));
    }
    // A failed commit leaves any earlier file at path untouched.
    if (!file.commit()) {
        const int error = errno;
        failWriting(path, writeFailureReason(error, file.errorString()));
    }
}

} // namespace brevio::report
