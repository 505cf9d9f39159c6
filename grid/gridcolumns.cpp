#include "grid/gridcolumns.h"

#include "data/datasetmodel.h"
#include "grid/gridlook.h"

#include <QHeaderView>
#include <QTableView>
#include <stdexcept>

namespace brevio {

namespace {

/// The template look, text in upper case (also where the shown text is read, as by copying).
class UpperCaseDelegate : public GridLookDelegate {
public:
    using GridLookDelegate::GridLookDelegate;
    QString displayText(const QVariant &value, const QLocale &locale) const override
    {
        return GridLookDelegate::displayText(value, locale).toUpper();
    }
};

} // namespace

void applyGridColumns(QTableView &view, const DataSetModel &model, std::span<const GridColumn> columns)
{
    QHeaderView *header = view.horizontalHeader();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    // The operator may drag shown columns into another order; hidden ones have no header to drag.
    header->setSectionsMovable(true);
    for (int section = 0; section < header->count(); ++section)
        header->setSectionHidden(section, true);

    UpperCaseDelegate *upper = nullptr;
    int visual = 0;
    for (const GridColumn &column : columns) {
        const int section = model.columnOf(QLatin1String(column.field));
        if (section < 0)
            throw std::invalid_argument(std::string("grid column ") + column.name + " has no field " + column.field);
        header->moveSection(header->visualIndex(section), visual++);
        if (column.shown) {
            header->setSectionHidden(section, false);
            header->resizeSection(section, column.width);
        }
        if (column.upper) {
            if (!upper)
                upper = new UpperCaseDelegate(&view);
            view.setItemDelegateForColumn(section, upper);
        }
    }
}

} // namespace brevio
