#pragma once
#include <QString>

class QTableView;

namespace brevio {

/// "Contagem: N" for the selected cells of the shown columns and, when numeric cells are among them,
/// "Soma" and "Média" of those; empty unless the selection goes beyond the focused row.
QString selectionSummary(const QTableView &view);

} // namespace brevio
