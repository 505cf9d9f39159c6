#include "grid/gridcolumns.h"

#include "data/clientdataset.h"
#include "data/datasetmodel.h"
#include "data/fieldvalue.h"
#include "grid/gridlook.h"

#include <QEvent>
#include <QHeaderView>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <stdexcept>
#include <vector>

namespace brevio {

namespace {

/// The template look with the column's own text: where it is painted and where it is read, as by copying.
class ColumnDelegate : public GridLookDelegate {
public:
    ColumnDelegate(QTableView *view, const GridColumn &column) : GridLookDelegate(view), m_column(column) {}
    QString displayText(const QVariant &value, const QLocale &locale) const override
    {
        return columnText(m_column, GridLookDelegate::displayText(value, locale));
    }

private:
    const GridColumn m_column;
};

/// The widest text a date-time field can show: its form with every digit the widest one in the view's font.
QString widestDateTime(const FieldDef &def, const QFontMetrics &metrics)
{
    QChar widest = u'0';
    for (char16_t digit = u'1'; digit <= u'9'; ++digit)
        if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widest))
            widest = QChar(digit);
    QString text = displayText(def, QDateTime(QDate(2000, 1, 1), QTime(1, 1, 1), Qt::UTC));
    for (QChar &c : text)
        if (c.isDigit())
            c = widest;
    return text;
}

/// Widens date-time columns whose width cannot show their values whole in the view's font, now and whenever
/// that font changes (the uniform look sets it later; a larger screen font needs more room). The operator may
/// still narrow them.
class DateTimeWidths : public QObject {
public:
    struct Column {
        int section;
        FieldDef field;
    };
    DateTimeWidths(QTableView &view, std::vector<Column> columns) : QObject(&view), m_view(view), m_columns(std::move(columns))
    {
        view.installEventFilter(this);
        widen();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_view && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange))
            widen();
        return QObject::eventFilter(watched, event);
    }

private:
    void widen()
    {
        for (const Column &column : m_columns)
            if (const int needed = dateTimeWidth(m_view, column.field);
                m_view.horizontalHeader()->sectionSize(column.section) < needed)
                m_view.horizontalHeader()->resizeSection(column.section, needed);
    }

    QTableView &m_view;
    std::vector<Column> m_columns;
};

} // namespace

QString columnText(const GridColumn &column, const QString &displayText)
{
    return column.upper ? displayText.toUpper() : displayText;
}

int dateTimeWidth(const QTableView &view, const FieldDef &field)
{
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.font = view.font();
    option.fontMetrics = QFontMetrics(view.font());
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = widestDateTime(field, option.fontMetrics);
    // As the view measures its cells: the item's size and the grid line.
    return view.style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &view).width()
           + (view.showGrid() ? 1 : 0);
}

void applyGridColumns(QTableView &view, const DataSetModel &model, std::span<const GridColumn> columns)
{
    QHeaderView *header = view.horizontalHeader();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    // The operator may drag shown columns into another order; hidden ones have no header to drag.
    header->setSectionsMovable(true);
    for (int section = 0; section < header->count(); ++section)
        header->setSectionHidden(section, true);

    std::vector<DateTimeWidths::Column> dateTimes;
    int visual = 0;
    for (const GridColumn &column : columns) {
        const int section = model.columnOf(QLatin1String(column.field));
        if (section < 0)
            throw std::invalid_argument(std::string("grid column ") + column.name + " has no field " + column.field);
        header->moveSection(header->visualIndex(section), visual++);
        if (column.shown) {
            header->setSectionHidden(section, false);
            header->resizeSection(section, column.width);
            // Widths handed out by another (columns that fill the view) are left to it.
            if (const FieldDef &field = model.dataSet()->fields()[size_t(section)];
                field.type == FieldType::DateTime && column.width > 0)
                dateTimes.push_back({section, field});
        }
        if (column.upper)
            view.setItemDelegateForColumn(section, new ColumnDelegate(&view, column));
    }
    if (!dateTimes.empty())
        new DateTimeWidths(view, std::move(dateTimes));
}

} // namespace brevio
