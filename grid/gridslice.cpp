/*
 * Builds the rows and columns that copying and exporting read from a grid view, then answers cell
 * by cell through the view's model at call time. rowsOf takes every shown column with either the
 * selected rows or all rows. selectionOf takes only the selected cells and keeps, for each row, a
 * mask of which shown columns were picked.
 */
#include "grid/gridslice.h"

#include "grid/exportnames.h"
#include "grid/gridlook.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <map>
#include <set>

namespace brevio {

namespace {

// Walks visual positions and maps each back to its logical section, so the result follows the
// order the columns are shown in, with hidden ones left out.
std::vector<int> shownSections(const QHeaderView &header)
{
    std::vector<int> sections;
    for (int visual = 0; visual < header.count(); ++visual) {
        const int section = header.logicalIndex(visual);
        if (!header.isSectionHidden(section))
            sections.push_back(section);
    }
    return sections;
}

} // namespace

GridSlice GridSlice::rowsOf(const QTableView &view)
{
    GridSlice slice(view);
    slice.m_sections = shownSections(*view.horizontalHeader());
    const QAbstractItemModel *model = view.model();
    if (!model)
        return slice;
    const QItemSelectionModel *selection = view.selectionModel();
    if (selection) {
        // A set, so a row spanned by several ranges counts once and rows come out ascending.
        std::set<int> selected;
        for (const QItemSelectionRange &range : selection->selection())
            for (int row = range.top(); row <= range.bottom(); ++row)
                selected.insert(row);
        if (selected.size() > 1) {
            slice.m_rows.assign(selected.begin(), selected.end());
            return slice;
        }
    }
    // One selected row or none falls through to every model row in order; m_cells stays empty, so
    // every cell counts as taken.
    slice.m_rows.resize(size_t(model->rowCount()));
    for (int row = 0; row < model->rowCount(); ++row)
        slice.m_rows[size_t(row)] = row;
    return slice;
}

GridSlice GridSlice::selectionOf(const QTableView &view)
{
    GridSlice slice(view);
    const QItemSelectionModel *selection = view.selectionModel();
    if (!selection || !selection->hasSelection())
        return slice;
    const QHeaderView *header = view.horizontalHeader();
    // Example: cells (row 3, section 5 at visual 2) and (row 1, section 7 at visual 0) give
    // sections [7, 5], rows [1, 3] and masks [true, false] then [false, true].
    std::map<int, std::set<int>> rows; // row → sections
    std::set<int> visuals;
    for (const QModelIndex &index : selection->selectedIndexes()) {
        if (header->isSectionHidden(index.column()))
            continue;
        rows[index.row()].insert(index.column());
        visuals.insert(header->visualIndex(index.column()));
    }
    for (int visual : visuals)
        slice.m_sections.push_back(header->logicalIndex(visual));
    for (const auto &[row, sections] : rows) {
        slice.m_rows.push_back(row);
        std::vector<bool> cells;
        for (int section : slice.m_sections)
            cells.push_back(sections.count(section) > 0);
        slice.m_cells.push_back(std::move(cells));
    }
    return slice;
}

QString GridSlice::caption(int column) const
{
    return m_view->model()->headerData(m_sections[size_t(column)], Qt::Horizontal).toString();
}

QString GridSlice::gridCaption() const { return brevio::gridCaption(*m_view); }

bool GridSlice::taken(int row, int column) const
{
    // An empty m_cells, as rowsOf leaves it, means every cell is taken.
    return m_cells.empty() || m_cells[size_t(row)][size_t(column)];
}

QString GridSlice::shownText(int row, int column) const
{
    if (!taken(row, column))
        return {};
    const QModelIndex index = m_view->model()->index(m_rows[size_t(row)], m_sections[size_t(column)]);
    // The cast gives null for a delegate that is not a QStyledItemDelegate, and the value's own
    // text is used then.
    return brevio::shownText(qobject_cast<const QStyledItemDelegate *>(m_view->itemDelegateForIndex(index)),
                             index.data(Qt::DisplayRole), m_view->locale());
}

QVariant GridSlice::value(int row, int column) const
{
    if (!taken(row, column))
        return {};
    return m_view->model()->index(m_rows[size_t(row)], m_sections[size_t(column)]).data(Qt::EditRole);
}

} // namespace brevio
