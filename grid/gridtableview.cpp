/*
 * Keeps Ctrl+Home and Ctrl+End on the focused column and makes them select the whole row they
 * reach: moveCursor picks the target cell and selectionCommand the selection flags for it.
 */
#include "grid/gridtableview.h"

#include <QKeyEvent>

namespace brevio {

namespace {
bool toFirstOrLastRow(const QEvent *event)
{
    if (!event || event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    // Ctrl alone only: with Shift added the base command applies and the selection extends as
    // usual.
    return (key->key() == Qt::Key_Home || key->key() == Qt::Key_End) && key->modifiers() == Qt::ControlModifier;
}
} // namespace

QItemSelectionModel::SelectionFlags GridTableView::selectionCommand(const QModelIndex &index, const QEvent *event) const
{
    if (toFirstOrLastRow(event))
        return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return QTableView::selectionCommand(index, event);
}

QModelIndex GridTableView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    // Ctrl is tested as one flag among others, so Ctrl+Shift+End also lands on the last row in the
    // same column.
    const bool toEdge = (cursorAction == MoveHome || cursorAction == MoveEnd) && modifiers & Qt::ControlModifier;
    if (!toEdge || !current.isValid() || model()->rowCount() == 0)
        return QTableView::moveCursor(cursorAction, modifiers);
    return model()->index(cursorAction == MoveHome ? 0 : model()->rowCount() - 1, current.column());
}

} // namespace brevio
