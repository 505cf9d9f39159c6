/*
 * Builds the navigator bar's summary from a table view's selection. The selection's ranges are
 * merged into disjoint row spans so that a row covered by several ranges counts once. The rows are
 * counted, and the Double and Decimal values of the focused column in those rows are summed and
 * averaged. Numbers are formatted with the Brazilian Portuguese locale.
 */
#include "grid/selectionsummary.h"

#include "data/values.h"
#include "grid/exportcells.h"

#include <QItemSelectionModel>
#include <QLocale>
#include <QTableView>
#include <algorithm>
#include <vector>

namespace brevio {

namespace {

/// Decimal and floating-point values are measures; integers are codes, keys and numbers that adding means nothing for.
bool isMeasure(const QVariant &value)
{
    // Integers never count, so columns of codes are left out even when every value is a number.
    return value.typeId() == QMetaType::Double || value.typeId() == qMetaTypeId<Decimal>();
}

/// The selected rows as sorted, disjoint spans [first, last].
std::vector<std::pair<int, int>> selectedRows(const QItemSelection &selection)
{
    // Cell ranges can overlap or touch: [2,4], [5,6] and [3,8] sort to [2,4], [3,8], [5,6] and
    // merge into the single span [2,8].
    std::vector<std::pair<int, int>> spans;
    for (const QItemSelectionRange &range : selection)
        spans.emplace_back(range.top(), range.bottom());
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<int, int>> merged;
    for (const auto &span : spans) {
        if (!merged.empty() && span.first <= merged.back().second + 1)
            merged.back().second = std::max(merged.back().second, span.second);
        else
            merged.push_back(span);
    }
    return merged;
}

} // namespace

QString selectionSummary(const QTableView &view)
{
    const QItemSelectionModel *selection = view.selectionModel();
    const QAbstractItemModel *model = view.model();
    if (!selection || !model)
        return {};
    const auto spans = selectedRows(selection->selection());
    qint64 rows = 0;
    for (const auto &[first, last] : spans)
        rows += last - first + 1;
    // An empty selection or a single row gives empty text.
    if (rows < 2)
        return {};
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    QString text = QStringLiteral("Contagem: %1").arg(brazil.toString(rows));
    const int column = view.currentIndex().column();
    // With no current index the column is -1, and only the count is shown.
    if (column < 0)
        return text;
    qint64 numbers = 0;
    double sum = 0;
    for (const auto &[first, last] : spans)
        for (int row = first; row <= last; ++row)
            if (const QVariant value = model->index(row, column).data(Qt::EditRole); isMeasure(value)) {
                sum += cellNumber(value);
                ++numbers;
            }
    // The average divides by the measures found, not by the rows: 10.0, a null and 20.0 give Soma
    // 30,00 and Média 15,00.
    if (numbers > 0)
        text += QStringLiteral("   Soma: %1   Média: %2")
                    .arg(brazil.toString(sum, 'f', 2), brazil.toString(sum / double(numbers), 'f', 2));
    return text;
}

} // namespace brevio
