#pragma once
#include <QString>

class QTableView;

namespace brevio {

/// The selected cells as tab-separated lines, under a line of their column captions when withCaptions:
/// rows in order, columns in the order shown, hidden columns left out, each cell's text as the grid
/// shows it. Empty when nothing is selected.
QString selectedCellsText(const QTableView &view, bool withCaptions);

} // namespace brevio
