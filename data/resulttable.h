#pragma once
#include "data/column.h"
#include "data/fielddef.h"

namespace brevio {

/// The rows a result set holds: one typed column per field, in field order.
struct ResultTable {
    FieldDefs fields;
    std::vector<Column> columns;

    qsizetype rowCount() const { return columns.empty() ? 0 : columns.front().size(); }
    /// Sets the fields and drops every row.
    void reset(FieldDefs defs)
    {
        fields = std::move(defs);
        clearRows();
    }
    void clearRows()
    {
        columns.clear();
        for (const FieldDef &f : fields)
            columns.emplace_back(f.type);
    }
    /// Appends the rows of a table with the same fields.
    void append(const ResultTable &other)
    {
        for (size_t c = 0; c < columns.size(); ++c)
            columns[c].append(other.columns[c]);
    }
    qsizetype heldBytes() const
    {
        qsizetype n = 0;
        for (const Column &c : columns)
            n += c.heldBytes();
        return n;
    }
};

} // namespace brevio
