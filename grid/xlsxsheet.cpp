/*
 * Writes a GridSlice to an XLSX workbook with libxlsxwriter in constant-memory mode, where rows
 * must be written in increasing order: the bold, frozen caption row first, then each data row,
 * with each cell written as a number, a date-time or text according to cellKind. Column widths are
 * measured while writing and set only at the end. The Workbook unique_ptr closes the workbook on a
 * cancel or an exception; on success it is released and closed by hand so that the close's error
 * can be checked.
 */
#include "grid/xlsxsheet.h"

#include "grid/exportcells.h"
#include "grid/exportnames.h"
#include "grid/gridslice.h"
#include "grid/writefailure.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <memory>
#include <stdexcept>
#include <vector>
#include <xlsxwriter.h>

namespace brevio {

namespace {

// Excel's limits on the characters of one cell, on rows including the caption row, and on a
// column's width.
constexpr int excelTextMax = 32767;
constexpr int excelRowMax = 1048576;
constexpr double excelWidthMax = 255;
/// Characters of a date-time cell in its format, "dd/mm/yyyy hh:mm:ss".
constexpr qsizetype dateTimeCharacters = 19;
/// Room beside the text, in characters, as a spreadsheet leaves around a column's longest value; bold captions
/// are a little wider.
constexpr double widthMargin = 2;
constexpr double boldFactor = 1.1;

// The deleter the unique_ptr calls on early exits; its error result is ignored there.
struct WorkbookCloser {
    void operator()(lxw_workbook *book) const { workbook_close(book); }
};
using Workbook = std::unique_ptr<lxw_workbook, WorkbookCloser>;

void check(lxw_error error)
{
    if (error != LXW_NO_ERROR) {
        // errno is saved first, before building strings can change it.
        const int cause = errno;
        throw std::runtime_error(writeFailureReason(cause, QString::fromUtf8(lxw_strerror(error))).toStdString());
    }
}

/// Characters of a text's longest line.
qsizetype longestLine(const QString &text)
{
    qsizetype longest = 0;
    // Multi-line text is measured by its widest line, since a wrapped cell shows each line on its
    // own.
    for (const QStringView line : QStringView(text).split(QLatin1Char('\n')))
        longest = std::max(longest, line.size());
    return longest;
}

} // namespace

bool writeXlsx(const GridSlice &slice, const QString &path, const ExportProgress &progress)
{
    // The caption takes sheet row 0, so at most excelRowMax - 1 data rows fit.
    if (slice.rowCount() >= excelRowMax)
        throw std::runtime_error(
            QStringLiteral("uma planilha comporta no máximo %1 linhas").arg(excelRowMax - 1).toStdString());
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE; // rows go out in order, so 200,000 of them need little memory
    const QByteArray fileName = QFile::encodeName(path);
    Workbook book(workbook_new_opt(fileName.constData(), &options));
    if (!book)
        throw std::runtime_error("falha ao criar a planilha");
    const QByteArray name = sheetName(slice.gridCaption()).toUtf8();
    lxw_worksheet *sheet = workbook_add_worksheet(book.get(), name.constData());
    lxw_format *bold = workbook_add_format(book.get());
    format_set_bold(bold);
    lxw_format *dateTime = workbook_add_format(book.get());
    format_set_num_format(dateTime, "dd/mm/yyyy hh:mm:ss");
    lxw_format *lines = workbook_add_format(book.get()); // a text's line breaks show only where it wraps
    format_set_text_wrap(lines);

    // Each column as wide as its longest shown value, known once the rows are written (the widths go out
    // with the rest of the sheet when it closes).
    std::vector<double> widths(size_t(slice.columnCount()));
    for (int column = 0; column < slice.columnCount(); ++column) {
        const QString caption = fileText(slice.caption(column));
        // A 10-character caption starts its column at width 11, the bold captions being the wider
        // ones.
        widths[size_t(column)] = double(longestLine(caption)) * boldFactor;
        check(worksheet_write_string(sheet, 0, lxw_col_t(column), caption.toUtf8().constData(), bold));
    }
    // Freezes the caption row so it stays on top while scrolling.
    worksheet_freeze_panes(sheet, 1, 0);

    for (int row = 0; row < slice.rowCount(); ++row) {
        // Progress is checked every exportProgressStep rows; a false return lets the deleter close
        // the partly written file.
        if (row % exportProgressStep == 0 && progress && !progress(row, slice.rowCount()))
            return false;
        // Data rows sit one below their slice row because of the caption row.
        const auto sheetRow = lxw_row_t(row + 1);
        for (int column = 0; column < slice.columnCount(); ++column) {
            const QVariant value = slice.value(row, column);
            const auto sheetColumn = lxw_col_t(column);
            qsizetype characters = 0;
            switch (cellKind(value)) {
            case CellKind::Empty:
                break;
            case CellKind::Number: {
                const QString shown = slice.shownText(row, column);
                // The width follows the text the grid shows, not the stored number.
                characters = shown.size();
                check(worksheet_write_number(sheet, sheetRow, sheetColumn, shownNumber(value, shown), nullptr));
                break;
            }
            case CellKind::DateTime:
                // Date-times are always measured at the format's 19 characters, whatever their
                // shown text.
                characters = dateTimeCharacters;
                check(worksheet_write_number(sheet, sheetRow, sheetColumn, cellDays(value), dateTime));
                break;
            case CellKind::Text: {
                // Text is cut at the cell limit before it is written and measured.
                const QString shown = fileText(slice.shownText(row, column)).left(excelTextMax);
                characters = longestLine(shown);
                check(worksheet_write_string(sheet, sheetRow, sheetColumn, shown.toUtf8().constData(),
                                             shown.contains(QLatin1Char('\n')) ? lines : nullptr));
                break;
            }
            }
            widths[size_t(column)] = std::max(widths[size_t(column)], double(characters));
        }
    }
    // A last call reports completion, and the operator can still cancel at that point.
    if (progress && !progress(slice.rowCount(), slice.rowCount()))
        return false;
    for (int column = 0; column < slice.columnCount(); ++column)
        check(worksheet_set_column(sheet, lxw_col_t(column), lxw_col_t(column),
                                   std::min(excelWidthMax, widths[size_t(column)] + widthMargin), nullptr));
    // release hands the workbook over first, so the deleter does not close it a second time.
    check(workbook_close(book.release()));
    return true;
}

} // namespace brevio
