/*
 * Turns a view's selection into clipboard data that spreadsheets paste back cell for cell.
 * GridSlice supplies the selected rows, the shown columns and each cell's shown text. Every row,
 * together with an optional caption row, is written once as a tab-separated line and once as an
 * HTML table row, side by side.
 */
#include "grid/gridcopy.h"

#include "grid/exportcells.h"
#include "grid/gridslice.h"

#include <QMimeData>
#include <QStringList>

namespace brevio {

namespace {

/// A cell of the plain text: quoted when it would otherwise end the cell or the row early.
QString plainCell(const QString &text)
{
    // Only these characters would split or reopen a cell in tab-separated text; any other text
    // goes out as it is.
    if (!text.contains(QLatin1Char('\t')) && !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))
        && !text.contains(QLatin1Char('"')))
        return text;
    // Quotes inside are doubled: a"b becomes "a""b".
    return QLatin1Char('"') + QString(text).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
}

QString htmlCell(const char *tag, const QString &text)
{
    // Line breaks become <br> so that a multi-line cell stays in one HTML cell.
    return QStringLiteral("<%1>%2</%1>")
        .arg(QLatin1String(tag), text.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>")));
}

} // namespace

QMimeData *selectedCells(const QTableView &view, bool withCaptions)
{
    const GridSlice slice = GridSlice::selectionOf(view);
    // An empty selection yields null, so the caller can leave the clipboard untouched.
    if (slice.rowCount() == 0)
        return nullptr;
    QStringList lines;
    // The charset declaration lets readers of the HTML take non-ASCII text as UTF-8.
    QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body><table>");
    QStringList cells;
    if (withCaptions) {
        html += QLatin1String("<tr>");
        for (int column = 0; column < slice.columnCount(); ++column) {
            cells << plainCell(slice.caption(column));
            html += htmlCell("th", slice.caption(column));
        }
        lines << cells.join(QLatin1Char('\t'));
        html += QLatin1String("</tr>");
    }
    for (int row = 0; row < slice.rowCount(); ++row) {
        cells.clear();
        html += QLatin1String("<tr>");
        for (int column = 0; column < slice.columnCount(); ++column) {
            // Data cells pass through fileText to replace any NUL; captions are used as they
            // stand.
            const QString text = fileText(slice.shownText(row, column));
            cells << plainCell(text);
            html += htmlCell("td", text);
        }
        lines << cells.join(QLatin1Char('\t'));
        html += QLatin1String("</tr>");
    }
    auto *data = new QMimeData;
    // Each line, the last included, ends with a newline.
    data->setText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    data->setHtml(html + QLatin1String("</table></body></html>"));
    return data;
}

} // namespace brevio
