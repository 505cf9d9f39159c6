#pragma once
#include <QString>
#include <QVariant>
#include <vector>

class QTableView;

namespace brevio {

/// What a grid hands to copying and exporting: its visible columns in the order shown and the rows
/// taken (row_end-free list of model rows, in order). Reads the view's model when asked, so it must
/// not outlive a change of the model.
class GridSlice {
public:
    /// Every row, or only the selected rows when more than one row is selected (one selected row is
    /// just the focused record, which every grid has).
    static GridSlice rowsOf(const QTableView &view);
    /// Only the selected cells' rows and columns; empty when nothing is selected.
    static GridSlice selectionOf(const QTableView &view);

    int columnCount() const { return int(m_sections.size()); }
    int rowCount() const { return int(m_rows.size()); }
    QString caption(int column) const;
    /// The caption of the grid the rows come from (see gridCaption).
    QString gridCaption() const;
    /// The cell as the grid shows it (upper case where the grid shows it so), its line breaks kept; empty for
    /// a cell outside the selection.
    QString shownText(int row, int column) const;
    /// The raw value (int, double, Decimal, QDateTime, QString…); invalid when null or not taken.
    QVariant value(int row, int column) const;

private:
    explicit GridSlice(const QTableView &view) : m_view(&view) {}
    bool taken(int row, int column) const;

    const QTableView *m_view;
    std::vector<int> m_sections; ///< logical sections in the order shown
    std::vector<int> m_rows;
    std::vector<std::vector<bool>> m_cells; ///< per row, per column; empty when every cell is taken
};

} // namespace brevio
