#pragma once
#include <QTableView>

namespace brevio {

/// The table view of every grid: Ctrl+Home and Ctrl+End go to the first and last row and stay in the focused
/// column, as a list of records is read (the plain view also jumps to the first or last column), and select the
/// row they reach, as any other move of the focused record does (the plain view leaves the selection behind).
class GridTableView : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index, const QEvent *event) const override;
};

} // namespace brevio
