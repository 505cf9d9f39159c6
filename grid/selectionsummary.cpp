#include "grid/selectionsummary.h"

#include "grid/exportcells.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLocale>
#include <QTableView>

namespace brevio {

QString selectionSummary(const QTableView &view)
{
    const QItemSelectionModel *selection = view.selectionModel();
    if (!selection || !view.model())
        return {};
    const QHeaderView *header = view.horizontalHeader();
    qint64 cells = 0, rows = 0, numbers = 0;
    double sum = 0;
    for (const QItemSelectionRange &range : selection->selection()) {
        rows += range.height();
        for (int column = range.left(); column <= range.right(); ++column) {
            if (header->isSectionHidden(column))
                continue;
            cells += range.height();
            // Columns hold one type: a column whose first cell is no number is not summed.
            if (cellKind(range.model()->index(range.top(), column).data(Qt::EditRole)) != CellKind::Number)
                continue;
            for (int row = range.top(); row <= range.bottom(); ++row) {
                const QVariant value = range.model()->index(row, column).data(Qt::EditRole);
                if (cellKind(value) == CellKind::Number) {
                    sum += cellNumber(value);
                    ++numbers;
                }
            }
        }
    }
    if (rows < 2 || cells == 0)
        return {};
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    QString text = QStringLiteral("Contagem: %1").arg(brazil.toString(cells));
    if (numbers > 0)
        text += QStringLiteral("   Soma: %1   Média: %2")
                    .arg(brazil.toString(sum, 'f', 2), brazil.toString(sum / double(numbers), 'f', 2));
    return text;
}

} // namespace brevio
