#pragma once
#include <QString>

class QMimeData;
class QTableView;

namespace brevio {

/// The selected cells as a spreadsheet reads them back into the same cells, under a row of their column
/// captions when withCaptions: rows in order, columns in the order shown, hidden columns left out, each
/// cell's text as the grid shows it. As plain text, tab-separated lines with a cell quoted ("…", quotes
/// doubled) when it holds a tab, a line break or a quote; beside it an HTML table. Null when nothing is selected.
QMimeData *selectedCells(const QTableView &view, bool withCaptions);

} // namespace brevio
