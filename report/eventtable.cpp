/*
 * Finds the rows of a trip's event list that are alarms and turns the list into a report table
 * holding the grid's shown columns, in the grid's order.
 */
#include "report/reportparts.h"

#include "data/clientdataset.h"
#include "grid/gridcolumns.h"
#include "report/rowvalues.h"

namespace brevio::report {

std::vector<int> alarmRows(const TVantClientDataSet &events)
{
    // A row is an alarm when its CDNCONF is above 0; the rows come in ascending order.
    std::vector<int> rows;
    for (int row = 0; row < events.recordCount(); ++row)
        if (RowValues(events, row).number(QStringLiteral("CDNCONF")) > 0)
            rows.push_back(row);
    return rows;
}

Table eventTable(const TVantClientDataSet &events, std::span<const GridColumn> columns)
{
    Table table{QStringLiteral("Eventos da viagem"), {}, {}, QStringLiteral("Nenhum evento."), true};
    std::vector<const GridColumn *> shown;
    for (const GridColumn &column : columns)
        if (column.shown) {
            shown.push_back(&column);
            // The caption is the field's display label, and the grid width serves as the column's
            // share of the table's width.
            table.columns.push_back({events.fieldByName(QLatin1String(column.field)).displayLabel(), double(column.width)});
        }
    for (int row = 0; row < events.recordCount(); ++row) {
        const RowValues values(events, row);
        QStringList cells;
        for (const GridColumn *column : shown) {
            // Each cell is the row's shown text, passed through the grid column's own formatting.
            cells << columnText(*column, values.shown(QLatin1String(column->field)));
        }
        table.rows.push_back(cells);
    }
    return table;
}

} // namespace brevio::report
