#include "grid/gridlook.h"

#include "controls/styles.h"

#include <QPainter>
#include <QTableView>
#include <algorithm>

namespace brevio {

namespace {
constexpr int textIndent = 2;
constexpr qsizetype maxLaidOut = 4096; // some screens' worth of cells
} // namespace

size_t qHash(const GridLookDelegate::TextKey &key, size_t seed)
{
    return qHashMulti(seed, key.text, key.width, key.style);
}

QString shownText(const QStyledItemDelegate *delegate, const QVariant &value, const QLocale &locale)
{
    // The delegate writes line breaks as line separators, which only its own layout wants.
    return (delegate ? delegate->displayText(value, locale) : value.toString())
        .replace(QChar::LineSeparator, QLatin1Char('\n'));
}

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
    const QString text = shownText(this, index.data(Qt::DisplayRole), m_view->locale());
    if (text.isEmpty())
        return;
    const QVariant alignment = index.data(Qt::TextAlignmentRole);
    // Text indented 2 pixels from the cell's edges, as in the component pack's grids: the described widths are
    // measured for it.
    const QRect box = option.rect.adjusted(textIndent, 0, -textIndent, 0);
    auto font = std::find_if(m_fonts.begin(), m_fonts.end(), [&style](const auto &f) { return f.first == &style; });
    if (font == m_fonts.end())
        font = m_fonts.insert(m_fonts.end(), {&style, style.font()});
    // A cell's text is laid out (elided to its width) once and drawn from then on as it was laid out: moving
    // through a list repaints the same texts again and again.
    const TextKey key{text, box.width(), &style};
    auto laid = m_laidOut.find(key);
    if (laid == m_laidOut.end()) {
        if (m_laidOut.size() >= maxLaidOut)
            m_laidOut.clear();
        QStaticText staticText(QFontMetrics(font->second).elidedText(text, option.textElideMode, box.width()));
        staticText.setTextFormat(Qt::PlainText);
        staticText.prepare(QTransform(), font->second);
        laid = m_laidOut.insert(key, staticText);
    }
    const QSizeF size = laid->size();
    const Qt::Alignment align = alignment.isValid() ? Qt::Alignment(alignment.toInt()) : Qt::AlignLeft | Qt::AlignVCenter;
    const qreal x = align & Qt::AlignRight ? box.right() + 1 - size.width() : align & Qt::AlignHCenter ? box.left() + (box.width() - size.width()) / 2 : box.left();
    painter->setFont(font->second);
    painter->setPen(style.text(m_view->palette()));
    painter->drawStaticText(QPointF(x, box.top() + (box.height() - size.height()) / 2), *laid);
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
