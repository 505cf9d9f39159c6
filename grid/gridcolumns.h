#pragma once
#include <span>

class QString;
class QTableView;

namespace brevio {

class DataSetModel;
struct FieldDef;

/// One declared column of a grid over a result set; its caption is the field's display label.
struct GridColumn {
    const char *name;  ///< the column's own name, e.g. "gtvPrincipalDSEVENTO"
    const char *field;
    bool shown;
    bool upper;        ///< text shown in upper case
    int width;         ///< initial width in pixels; unused when hidden; 0 where another hands out the widths
};

/// What column shows of a value's display text: the one rule for what its cells paint, what is copied and
/// exported from them, and what the trip's report prints.
QString columnText(const GridColumn &column, const QString &displayText);

/// The width a column of view needs to show every value of a date-time field whole, in the view's font.
int dateTimeWidth(const QTableView &view, const FieldDef &field);

/// Lays out view, whose model is model (one section per field), as the declared columns: in their order,
/// with their widths, text of upper columns in upper case; hidden columns and fields without a column
/// are hidden for good (nothing in the grid brings them back); shown ones may be dragged into another order.
/// Columns keep their widths, so a horizontal scroll bar appears when they exceed the view; a date-time
/// column too narrow for its values in the view's font (dateTimeWidth) is widened to show them whole. Throws
/// std::invalid_argument naming a column whose field the model lacks.
void applyGridColumns(QTableView &view, const DataSetModel &model, std::span<const GridColumn> columns);

} // namespace brevio
