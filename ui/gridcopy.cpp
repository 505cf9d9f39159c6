/*
 * Copies the selected cells of a table view to the clipboard as tab-separated text. GridCopy is an
 * event filter owned by the view and installed on it; it catches the platform's copy key sequence
 * and calls selectedCellsText. That function groups the selection by model row and visual column,
 * and renders each cell through the view's delegate so the copied text matches what is shown.
 */
#include "ui/gridcopy.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QTableView>
#include <map>
#include <set>

namespace brevio {

namespace {

class GridCopy : public QObject {
public:
    explicit GridCopy(QTableView *view) : QObject(view), m_view(view) { view->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy))
            return QObject::eventFilter(watched, event);
        if (const QString text = selectedCellsText(*m_view); !text.isEmpty())
            QGuiApplication::clipboard()->setText(text);
        // The copy key press is consumed even when nothing was copied, so the view never handles
        // it itself.
        return true;
    }

private:
    QTableView *m_view;
};

QString shownText(const QTableView &view, const QModelIndex &index)
{
    const QVariant value = index.data(Qt::DisplayRole);
    // Falls back to the plain display string when the delegate is not a QStyledItemDelegate.
    const auto *delegate = qobject_cast<const QStyledItemDelegate *>(view.itemDelegateForIndex(index));
    return delegate ? delegate->displayText(value, view.locale()) : value.toString();
}

} // namespace

void installGridCopy(QTableView *view) { new GridCopy(view); }

QString selectedCellsText(const QTableView &view)
{
    const QItemSelectionModel *selection = view.selectionModel();
    if (!selection || !selection->hasSelection())
        return {};
    const QHeaderView *header = view.horizontalHeader();
    // Both maps keep their keys ascending, so rows come out in model order and columns in the
    // order they are shown, whatever the order of the selection.
    std::map<int, std::map<int, QModelIndex>> rows; // row → visual column → cell
    std::set<int> visualColumns;
    for (const QModelIndex &index : selection->selectedIndexes()) {
        if (header->isSectionHidden(index.column()))
            continue;
        const int visual = header->visualIndex(index.column());
        rows[index.row()][visual] = index;
        visualColumns.insert(visual);
    }
    if (rows.empty())
        return {};

    QStringList lines;
    QStringList captions;
    for (int visual : visualColumns)
        captions << view.model()->headerData(header->logicalIndex(visual), Qt::Horizontal).toString();
    lines << captions.join(QLatin1Char('\t'));
    for (const auto &[row, cells] : rows) {
        QStringList texts;
        for (int visual : visualColumns) {
            const auto cell = cells.find(visual);
            // A selection that is not a rectangle leaves gaps; a missing cell gives an empty
            // field, so every line has one field per entry in visualColumns.
            texts << (cell == cells.end() ? QString() : shownText(view, cell->second));
        }
        lines << texts.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace brevio
