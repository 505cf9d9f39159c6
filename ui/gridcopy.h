#pragma once
#include <QString>

class QTableView;

namespace brevio {

/// The platform's copy keys (Ctrl+C) in view put selectedCellsText on the clipboard; without a selection
/// the clipboard keeps what it held.
void installGridCopy(QTableView *view);

/// The selected cells as tab-separated lines under a line of their column captions: rows in order,
/// columns in the order shown, hidden columns left out, each cell's text as the grid shows it.
/// Empty when nothing is selected.
QString selectedCellsText(const QTableView &view);

} // namespace brevio
