#include "grid/xlsxsheet.h"

#include "grid/exportcells.h"
#include "grid/gridslice.h"

#include <QFile>
#include <memory>
#include <stdexcept>
#include <xlsxwriter.h>

namespace brevio {

namespace {

constexpr int excelTextMax = 32767;
constexpr int excelRowMax = 1048576;
/// A column of the default font fits about seven pixels per character.
constexpr double pixelsPerCharacter = 7.0;

struct WorkbookCloser {
    void operator()(lxw_workbook *book) const { workbook_close(book); }
};
using Workbook = std::unique_ptr<lxw_workbook, WorkbookCloser>;

void check(lxw_error error)
{
    if (error != LXW_NO_ERROR)
        throw std::runtime_error(lxw_strerror(error));
}

} // namespace

bool writeXlsx(const GridSlice &slice, const QString &path, const ExportProgress &progress)
{
    if (slice.rowCount() >= excelRowMax)
        throw std::runtime_error(
            QStringLiteral("uma planilha comporta no máximo %1 linhas").arg(excelRowMax - 1).toStdString());
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE; // rows go out in order, so 200,000 of them need little memory
    const QByteArray fileName = QFile::encodeName(path);
    Workbook book(workbook_new_opt(fileName.constData(), &options));
    if (!book)
        throw std::runtime_error("falha ao criar a planilha");
    lxw_worksheet *sheet = workbook_add_worksheet(book.get(), nullptr);
    lxw_format *bold = workbook_add_format(book.get());
    format_set_bold(bold);
    lxw_format *dateTime = workbook_add_format(book.get());
    format_set_num_format(dateTime, "dd/mm/yyyy hh:mm:ss");

    for (int column = 0; column < slice.columnCount(); ++column) {
        check(worksheet_set_column(sheet, lxw_col_t(column), lxw_col_t(column),
                                   slice.width(column) / pixelsPerCharacter, nullptr));
        check(worksheet_write_string(sheet, 0, lxw_col_t(column), slice.caption(column).toUtf8().constData(), bold));
    }
    worksheet_freeze_panes(sheet, 1, 0);

    for (int row = 0; row < slice.rowCount(); ++row) {
        if (row % exportProgressStep == 0 && progress && !progress(row, slice.rowCount()))
            return false;
        const auto sheetRow = lxw_row_t(row + 1);
        for (int column = 0; column < slice.columnCount(); ++column) {
            const QVariant value = slice.value(row, column);
            const auto sheetColumn = lxw_col_t(column);
            switch (cellKind(value)) {
            case CellKind::Empty:
                break;
            case CellKind::Number:
                check(worksheet_write_number(sheet, sheetRow, sheetColumn, cellNumber(value), nullptr));
                break;
            case CellKind::DateTime:
                check(worksheet_write_number(sheet, sheetRow, sheetColumn, cellDays(value), dateTime));
                break;
            case CellKind::Text:
                check(worksheet_write_string(sheet, sheetRow, sheetColumn,
                                             slice.shownText(row, column).left(excelTextMax).toUtf8().constData(),
                                             nullptr));
                break;
            }
        }
    }
    if (progress && !progress(slice.rowCount(), slice.rowCount()))
        return false;
    check(workbook_close(book.release()));
    return true;
}

} // namespace brevio
