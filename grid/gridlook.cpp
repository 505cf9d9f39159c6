#include "grid/gridlook.h"

#include "controls/styles.h"

#include <QPainter>
#include <algorithm>
#include <QTableView>

namespace brevio {

namespace {
constexpr int textIndent = 2;
} // namespace

GridLookDelegate::GridLookDelegate(QTableView *view) : QStyledItemDelegate(view), m_view(view) {}

void GridLookDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const bool focusedCell = index == m_view->currentIndex();
    GridPart part = index.row() % 2 ? GridPart::ContentOdd : GridPart::ContentEven;
    if (selected && !focusedCell)
        part = m_view->hasFocus() ? GridPart::Selection : GridPart::Inactive;
    const GridStyle &style = templateStyle(part);
    painter->fillRect(option.rect, QColor::fromRgb(style.background));

    // A cell holds one line of text and nothing else: drawn here rather than through the style, whose item
    // layout costs many times as much on every key that moves through a long list.
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return;
    const QVariant alignment = index.data(Qt::TextAlignmentRole);
    // Text indented 2 pixels from the cell's edges, as in the component pack's grids: the described widths are
    // measured for it.
    const QRect box = option.rect.adjusted(textIndent, 0, -textIndent, 0);
    painter->save();
    auto font = std::find_if(m_fonts.begin(), m_fonts.end(), [&style](const auto &f) { return f.first == &style; });
    if (font == m_fonts.end())
        font = m_fonts.insert(m_fonts.end(), {&style, style.font()});
    painter->setFont(font->second);
    painter->setPen(style.text(m_view->palette()));
    const Qt::Alignment align = alignment.isValid() ? Qt::Alignment(alignment.toInt()) : Qt::AlignLeft | Qt::AlignVCenter;
    painter->drawText(box, int(align | Qt::TextSingleLine),
                      painter->fontMetrics().elidedText(text, option.textElideMode, box.width()));
    painter->restore();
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
