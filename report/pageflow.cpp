/*
 * Lays out a report as a list of placed blocks, each a page index, a rectangle and a drawing
 * function, and paints them only afterwards. Callers add text, tables, blocks and space in reading
 * order, and each addition moves a running y down the current page while keepRoom decides when a
 * new page starts. Headings are not placed at once: they wait in m_kept until the next text, block
 * or table is placed, so they land on its page. paint then replays the list page by page through
 * one painter and adds each footer with the final page count.
 */
#include "report/pageflow.h"

#include "report/tripreport.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>

namespace brevio::report {

namespace {

// One row of styleDefs: a style's point size and weight, which font() finds by searching the
// table.
struct StyleDef {
    PageFlow::Style style;
    double points;
    bool bold;
    bool italic;
};

// Sizes are in points; a style missing from this table gets QFont's defaults, because font() then
// sets nothing.
const StyleDef styleDefs[] = {
    {PageFlow::Style::Title, 16, true, false},        {PageFlow::Style::Heading, 12, true, false},
    {PageFlow::Style::Subheading, 8.5, true, false},  {PageFlow::Style::Body, 8, false, false},
    {PageFlow::Style::Note, 7, false, true},          {PageFlow::Style::TableText, 6.8, false, false},
    {PageFlow::Style::TableCaption, 6.8, true, false}, {PageFlow::Style::Footer, 6.5, false, false},
};

// m_page is this much shorter than the printable area, and paint draws the footer in the strip it
// leaves: at 300 dpi that is 16 × 300/72 ≈ 66.7 device units.
constexpr double footerPoints = 16; // the footer's band under the blocks
constexpr double cellPadPoints = 2;
constexpr double afterTablePoints = 9;
const QColor captionFill(0xdf, 0xe6, 0xec), stripeFill(0xf4, 0xf6, 0xf8), labelFill(0xee, 0xf1, 0xf4);
const QColor ruleColour(0xc3, 0xcb, 0xd3), noteColour(0x55, 0x5b, 0x61);

bool isHeading(PageFlow::Style style)
{
    return style == PageFlow::Style::Title || style == PageFlow::Style::Heading || style == PageFlow::Style::Subheading;
}

/// Lays text out in width, breaking at word boundaries or, for a word longer than the width, anywhere; its height.
double layOut(QTextLayout &layout, double width)
{
    QTextOption option;
    // Without the anywhere fallback, a word wider than width would run past the line instead of
    // breaking.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    // Each line goes directly under the previous one, so the sum of their heights is the text's
    // height.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

} // namespace

// logicalDpiY/72 turns points into device units: at 300 dpi one point is about 4.17 units.
PageFlow::PageFlow(QPagedPaintDevice &device) : m_device(device), m_pointUnits(device.logicalDpiY() / 72.0)
{
    // The printable rectangle is measured in the device's own pixels and moved to the origin, so
    // coordinates start at its top left.
    const QRect printable = device.pageLayout().paintRectPixels(device.logicalDpiY());
    m_page = QRectF(0, 0, printable.width(), printable.height() - points(footerPoints));
}

double PageFlow::room() const
{
    double kept = 0;
    for (const Placed &heading : m_kept)
        kept += heading.rect.height();
    return m_page.bottom() - m_y - kept;
}

QFont PageFlow::font(Style style) const
{
    QFont font;
    for (const StyleDef &def : styleDefs)
        if (def.style == style) {
            font.setPointSizeF(def.points);
            font.setBold(def.bold);
            font.setItalic(def.italic);
        }
    return font;
}

double PageFlow::textHeight(const QString &text, Style style, double width) const
{
    QTextLayout layout(text, font(style), &m_device);
    // The max makes any text take at least one font line, even when its layout comes out shorter.
    return std::max(layOut(layout, width), QFontMetricsF(font(style), &m_device).height());
}

void PageFlow::drawText(QPainter &painter, const QString &text, Style style, const QRectF &rect, const QColor &colour) const
{
    // Lays the text out again at the rect's width rather than reusing textHeight's layout; the
    // rect's height is not enforced.
    QTextLayout layout(text, font(style), &m_device);
    layOut(layout, rect.width());
    painter.setPen(colour);
    layout.draw(&painter, rect.topLeft());
}

void PageFlow::place(double height, Draw draw)
{
    // There is no fit check here, so callers go through keepRoom or compare m_y first. Appending
    // in call order keeps m_placed sorted by page, which paint relies on.
    m_placed.push_back({m_pageIndex, QRectF(m_page.left(), m_y, m_page.width(), height), std::move(draw)});
    m_y += height;
}

void PageFlow::keepRoom(double height)
{
    // The second test stops a block taller than a page from opening blank pages: on a fresh page
    // it is placed anyway.
    if (height > room() && m_y > m_page.top())
        newPage();
    // Waiting headings go first, on whatever page the block now starts. A heading that nothing
    // follows stays in m_kept and is never painted.
    for (Placed &heading : m_kept)
        place(heading.rect.height(), std::move(heading.draw));
    m_kept.clear();
}

void PageFlow::newPage()
{
    // Waiting headings are not touched, so they move with the next block.
    ++m_pageIndex;
    m_y = m_page.top();
}

void PageFlow::block(double height, Draw draw)
{
    keepRoom(height);
    place(height, std::move(draw));
}

void PageFlow::text(const QString &text, Style style, double indent, const QColor &colour)
{
    // Headings get 4 points of space below them, other text 2.
    const double gap = points(isHeading(style) ? 4 : 2);
    const double height = textHeight(text, style, width() - indent) + gap;
    // The lambda copies the text and style because it runs in paint, after the caller's strings
    // may be gone.
    Draw draw = [this, text, style, indent, colour](QPainter &painter, const QRectF &rect) {
        drawText(painter, text, style, rect.adjusted(indent, 0, 0, 0), colour);
    };
    if (isHeading(style)) {
        // Only this rect's height is used; keepRoom later places the heading just above the block
        // that follows it.
        m_kept.push_back({m_pageIndex, QRectF(0, 0, width(), height), std::move(draw)});
        return;
    }
    keepRoom(height);
    place(height, std::move(draw));
}

std::vector<double> PageFlow::columnWidths(const Table &table, double tableWidth) const
{
    // Each column is given its share of the width, but never less than its longest word needs, so that a date or
    // a number breaks only at its blanks; what that takes comes from the columns wider than their words.
    // The layout places glyphs on a finer grid than the metrics measure them.
    const double pad = points(cellPadPoints), slackForRounding = points(1);
    const QFontMetricsF text(font(Style::TableText), &m_device), bold(font(Style::TableCaption), &m_device);
    // needs[c] is the widest single word in column c plus padding and slack: at 300 dpi a word 40
    // units wide needs 40 + 2 × 8.3 + 4.2 ≈ 60.8.
    std::vector<double> needs(table.columns.size(), 0);
    const auto need = [&](size_t column, const QString &cell, const QFontMetricsF &metrics) {
        for (const QString &word : cell.split(u' ', Qt::SkipEmptyParts))
            needs[column] = std::max(needs[column], metrics.horizontalAdvance(word) + 2 * pad + slackForRounding);
    };
    for (size_t column = 0; column < table.columns.size(); ++column) {
        if (table.headed)
            need(column, table.columns[column].caption, bold);
        for (const QStringList &row : table.rows)
            need(column, row.value(qsizetype(column)), table.columns[column].label ? bold : text);
    }
    double shares = 0, needed = 0;
    for (size_t column = 0; column < needs.size(); ++column) {
        shares += table.columns[column].share;
        needed += needs[column];
    }
    std::vector<double> widths;
    // over is how far the widths together pass tableWidth; slack is how much of them lies above
    // each column's need.
    double over = -tableWidth, slack = 0;
    for (size_t column = 0; column < needs.size(); ++column) {
        // When the needs fit, a column gets the larger of its share and its need.
        const double share = tableWidth * table.columns[column].share / shares;
        // Words wider than the whole table all give way alike.
        widths.push_back(needed > tableWidth ? tableWidth * needs[column] / needed : std::max(share, needs[column]));
        over += widths.back();
        slack += widths.back() - std::min(widths.back(), needs[column]);
    }
    // Example: width 100, equal shares and needs 70 and 10 give widths 70 and 50, over 20, slack
    // 40. The second column gives up 40 × 20/40 = 20, ending at 70 and 30. Because the needs total
    // at most tableWidth here, no column drops below its need.
    if (over > 0 && slack > 0)
        for (size_t column = 0; column < widths.size(); ++column)
            widths[column] -= (widths[column] - std::min(widths[column], needs[column])) * over / slack;
    return widths;
}

void PageFlow::table(const Table &table, double indent)
{
    const double tableWidth = width() - indent, pad = points(cellPadPoints);
    const std::vector<double> widths = columnWidths(table, tableWidth);

    // Label columns draw their body cells in the bold caption style.
    const auto cellStyle = [&table](size_t column) {
        return table.columns[column].label ? Style::TableCaption : Style::TableText;
    };
    const auto rowHeight = [&](const QStringList &cells, bool captions) {
        double height = 0;
        for (size_t i = 0; i < widths.size(); ++i)
            height = std::max(height, textHeight(cells.value(qsizetype(i)), captions ? Style::TableCaption : cellStyle(i),
                                                 widths[i] - 2 * pad));
        // Padding is counted above and below, matching the inset that rowDraw gives drawText.
        return height + 2 * pad;
    };
    // Returns a Draw that holds copies of everything it uses, because it runs in paint after this
    // call's locals are gone; styles and labels are worked out once per row.
    const auto rowDraw = [this, indent, widths, pad, cellStyle](const QStringList &cells, bool captions, bool stripe) {
        std::vector<Style> styles;
        std::vector<bool> labels;
        for (size_t i = 0; i < widths.size(); ++i) {
            styles.push_back(captions ? Style::TableCaption : cellStyle(i));
            labels.push_back(styles.back() == Style::TableCaption && !captions);
        }
        return [this, indent, widths, pad, cells, captions, stripe, styles, labels](QPainter &painter, const QRectF &rect) {
            double x = rect.left() + indent;
            painter.setPen(QPen(ruleColour, points(0.5)));
            for (size_t i = 0; i < widths.size(); ++i) {
                const QRectF cell(x, rect.top(), widths[i], rect.height());
                // Fill order: caption row first, then label column, then stripe on odd rows,
                // otherwise white.
                painter.setBrush(captions ? captionFill : labels[i] ? labelFill : stripe ? stripeFill : QColor(Qt::white));
                // The pen is reset for every cell because drawText leaves it set to the text's
                // colour.
                painter.setPen(QPen(ruleColour, points(0.5)));
                painter.drawRect(cell);
                drawText(painter, cells.value(qsizetype(i)), styles[i], cell.adjusted(pad, pad, -pad, -pad), Qt::black);
                x += widths[i];
            }
        };
    };

    QStringList captions;
    for (const Column &column : table.columns)
        captions << column.caption;
    // A continued title is drawn in this same height.
    const double titleHeight = textHeight(table.title, Style::Subheading, tableWidth) + points(3);
    const double captionHeight = table.headed ? rowHeight(captions, true) : 0;
    const auto placeTitle = [&](const QString &title) {
        place(titleHeight, [this, title, indent](QPainter &painter, const QRectF &rect) {
            drawText(painter, title, Style::Subheading, rect.adjusted(indent, 0, 0, 0), Qt::black);
        });
    };
    const auto placeTop = [&](bool continued) {
        placeTitle(continued ? QStringLiteral("%1 (continuação)").arg(table.title) : table.title);
        if (table.headed)
            place(captionHeight, rowDraw(captions, true, false));
    };

    // An empty table shows its title and its empty note, kept together on one page.
    if (table.rows.empty()) {
        const double noteHeight = textHeight(table.empty, Style::Note, tableWidth) + points(2);
        keepRoom(titleHeight + noteHeight);
        placeTitle(table.title);
        place(noteHeight, [this, text = table.empty, indent](QPainter &painter, const QRectF &rect) {
            drawText(painter, text, Style::Note, rect.adjusted(indent, 0, 0, 0), noteColour);
        });
        space(points(afterTablePoints));
        return;
    }
    double height = rowHeight(table.rows.front(), false);
    // The title and captions must fit with the first row, so they never end a page alone; this
    // call also places any waiting headings.
    keepRoom(titleHeight + captionHeight + height);
    placeTop(false);
    for (size_t row = 0; row < table.rows.size(); ++row) {
        if (row > 0)
            height = rowHeight(table.rows[row], false);
        // A row never splits: one that does not fit starts a new page, which repeats the title,
        // marked as continued, and the captions.
        if (m_y + height > m_page.bottom()) {
            newPage();
            placeTop(true);
        }
        // row % 2 == 1 stripes the second, fourth and later even-numbered rows.
        place(height, rowDraw(table.rows[row], false, row % 2 == 1));
    }
    space(points(afterTablePoints));
}

void PageFlow::paint(QPainter &painter, const QString &footer) const
{
    // The count comes from the last placed block, so a trailing newPage adds no blank page; an
    // empty flow still paints one page with its footer.
    const int pages = m_placed.empty() ? 1 : m_placed.back().page + 1;
    // The footer band ends at the bottom of the printable area, inside the footerPoints strip
    // below m_page.
    const QRectF band(m_page.left(), m_page.bottom() + points(footerPoints) - textHeight(footer, Style::Footer, width()),
                      m_page.width(), textHeight(footer, Style::Footer, width()));
    // m_placed is in page order, so a single iterator walks it across all pages.
    auto next = m_placed.begin();
    for (int page = 0; page < pages; ++page) {
        // Beginning the painter opened the first page, so each later page is started here.
        if (page > 0)
            m_device.newPage();
        for (; next != m_placed.end() && next->page == page; ++next)
            next->draw(painter, next->rect);
        painter.setPen(QPen(ruleColour, points(0.5)));
        painter.drawLine(QPointF(band.left(), band.top() - points(2)), QPointF(band.right(), band.top() - points(2)));
        painter.setFont(font(Style::Footer));
        painter.setPen(noteColour);
        painter.drawText(band, Qt::AlignLeft | Qt::AlignVCenter, footer);
        painter.drawText(band, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Página %1 de %2").arg(page + 1).arg(pages));
    }
}

} // namespace brevio::report
