#pragma once
#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <vector>

class QTableView;

namespace brevio {

struct GridStyle;

/// Paints a grid view's cells with the template style sheet: content colours for unselected cells
/// and for the focused cell, selection colours (focused or not) for the rest of the focused row.
class GridLookDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridLookDelegate(QTableView *view);
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    /// A text laid out in a cell of some width in some style.
    struct TextKey {
        QString text;
        int width;
        const GridStyle *style;
        bool operator==(const TextKey &) const = default;
    };

private:
    QTableView *m_view;
    mutable std::vector<std::pair<const GridStyle *, QFont>> m_fonts; ///< each style's font, made once
    mutable QHash<TextKey, QStaticText> m_laidOut;
};

size_t qHash(const GridLookDelegate::TextKey &key, size_t seed = 0);

/// The text a cell shows of its value: what delegate's displayText gives (or the value's own text without
/// one), with line breaks as they are. The same text is painted, copied and exported.
QString shownText(const QStyledItemDelegate *delegate, const QVariant &value, const QLocale &locale);

/// The style sheet text that gives a header view the template's header colours; the header's font is
/// set on the header itself, which elides its texts with the metrics of that font.
QString templateHeaderSheet();

} // namespace brevio
