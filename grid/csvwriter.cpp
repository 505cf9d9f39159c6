#include "grid/csvwriter.h"

#include "data/fieldvalue.h"
#include "grid/exportcells.h"
#include "grid/gridslice.h"

#include <QIODevice>
#include <stdexcept>

namespace brevio {

namespace {

constexpr QChar separator = u';';

/// A spreadsheet set to Brazilian Portuguese reads "1234,5" as a number: numbers go out whole, with a
/// decimal comma and no grouping, whatever the grid's display.
QString csvText(const GridSlice &slice, int row, int column)
{
    const QVariant value = slice.value(row, column);
    if (cellKind(value) != CellKind::Number)
        return csvField(slice.shownText(row, column));
    return valueText(value).replace(QLatin1Char('.'), QLatin1Char(','));
}

void put(QIODevice &out, const QString &line)
{
    const QByteArray bytes = line.toUtf8();
    if (out.write(bytes) != bytes.size())
        throw std::runtime_error(out.errorString().toStdString());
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
        line += (column ? QString(separator) : QString()) + csvField(slice.caption(column));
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
