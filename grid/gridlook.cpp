#include "grid/gridlook.h"

#include "controls/styles.h"

#include <QApplication>
#include <QPainter>
#include <QTableView>

namespace brevio {

GridLookDelegate::GridLookDelegate(QTableView *view) : QStyledItemDelegate(view), m_view(view) {}

void GridLookDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);

    const bool selected = opt.state.testFlag(QStyle::State_Selected);
    const bool focusedCell = index == m_view->currentIndex();
    GridPart part = index.row() % 2 ? GridPart::ContentOdd : GridPart::ContentEven;
    if (selected && !focusedCell)
        part = m_view->hasFocus() ? GridPart::Selection : GridPart::Inactive;
    const GridStyle &style = templateStyle(part);

    painter->fillRect(opt.rect, QColor::fromRgb(style.background));
    opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
    opt.backgroundBrush = Qt::NoBrush;
    opt.palette.setColor(QPalette::Text, style.text(m_view->palette()));
    opt.font = style.font();
    // Text indented 2 pixels from the cell's edges, as in the component pack's grids, not the style's 3:
    // the described widths are measured for it.
    opt.rect.adjust(-1, 0, 1, 0);
    const QWidget *widget = opt.widget;
    QStyle *qstyle = widget ? widget->style() : QApplication::style();
    qstyle->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
}

QString templateHeaderSheet()
{
    const GridStyle &header = templateStyle(GridPart::Header);
    const GridStyle &background = templateStyle(GridPart::Background);
    const QPalette palette;
    return QStringLiteral("QHeaderView { background-color: %1; }"
                          "QHeaderView::section { background-color: %2; color: %3;"
                          " border: none; border-right: 1px solid #8EB0DC; border-bottom: 1px solid #8EB0DC;"
                          " padding: 2px 4px; }")
        .arg(QColor::fromRgb(background.background).name(), QColor::fromRgb(header.background).name(),
             header.text(palette).name());
}

} // namespace brevio
