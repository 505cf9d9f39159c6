#pragma once
#include <QString>

class QTableView;

namespace brevio {

/// "Contagem: N" for the selected rows and, when the focused column holds measures (decimal or floating-point
/// values) in them, "Soma" and "Média" of those; empty unless the selection goes beyond the focused row.
QString selectionSummary(const QTableView &view);

} // namespace brevio
