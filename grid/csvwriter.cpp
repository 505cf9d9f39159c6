#include "grid/csvwriter.h"

#include "grid/exportcells.h"
#include "grid/gridslice.h"
#include "grid/writefailure.h"

#include <QIODevice>
#include <cerrno>
#include <stdexcept>

namespace brevio {

namespace {

constexpr QChar separator = u';';

/// A text that begins like a formula is one to a spreadsheet, which would run what a server's text holds.
bool readsAsFormula(const QString &text)
{
    static const QString starts = QStringLiteral("=+-@\t\r");
    return !text.isEmpty() && starts.contains(text.front());
}

/// Cells as the grid shows them: a spreadsheet set to Brazilian Portuguese reads a shown number ("1234,5") as
/// a number; a text that would read as a formula gets the leading quote that keeps it text.
QString csvText(const GridSlice &slice, int row, int column)
{
    const QString shown = fileText(slice.shownText(row, column));
    if (cellKind(slice.value(row, column)) == CellKind::Text && readsAsFormula(shown))
        return csvField(QLatin1Char('\'') + shown);
    return csvField(shown);
}

void put(QIODevice &out, const QString &line)
{
    const QByteArray bytes = line.toUtf8();
    if (out.write(bytes) != bytes.size()) {
        const int error = errno;
        throw std::runtime_error(writeFailureReason(error, out.errorString()).toStdString());
    }
}

} // namespace

QString csvField(const QString &text)
{
    if (!text.contains(separator) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    return QLatin1Char('"') + QString(text).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
}

bool writeCsv(const GridSlice &slice, QIODevice &out, const ExportProgress &progress)
{
    QString line = QStringLiteral("\uFEFF");
    for (int column = 0; column < slice.columnCount(); ++column)
        line += (column ? QString(separator) : QString()) + csvField(fileText(slice.caption(column)));
    put(out, line + QLatin1String("\r\n"));
    for (int row = 0; row < slice.rowCount(); ++row) {
        if (row % exportProgressStep == 0 && progress && !progress(row, slice.rowCount()))
            return false;
        line.clear();
        for (int column = 0; column < slice.columnCount(); ++column) {
            if (column)
                line += separator;
            line += csvText(slice, row, column);
        }
        put(out, line + QLatin1String("\r\n"));
    }
    return !progress || progress(slice.rowCount(), slice.rowCount());
}

} // namespace brevio
