#include "grid/gridcopy.h"

#include "grid/gridslice.h"

#include <QStringList>

namespace brevio {

QString selectedCellsText(const QTableView &view, bool withCaptions)
{
    const GridSlice slice = GridSlice::selectionOf(view);
    if (slice.rowCount() == 0)
        return {};
    QStringList lines;
    QStringList cells;
    if (withCaptions) {
        for (int column = 0; column < slice.columnCount(); ++column)
            cells << slice.caption(column);
        lines << cells.join(QLatin1Char('\t'));
    }
    for (int row = 0; row < slice.rowCount(); ++row) {
        cells.clear();
        for (int column = 0; column < slice.columnCount(); ++column)
            cells << slice.shownText(row, column);
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace brevio
