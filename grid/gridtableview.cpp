#include "grid/gridtableview.h"

namespace brevio {

QModelIndex GridTableView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    const bool toEdge = (cursorAction == MoveHome || cursorAction == MoveEnd) && modifiers & Qt::ControlModifier;
    if (!toEdge || !current.isValid() || model()->rowCount() == 0)
        return QTableView::moveCursor(cursorAction, modifiers);
    return model()->index(cursorAction == MoveHome ? 0 : model()->rowCount() - 1, current.column());
}

} // namespace brevio
