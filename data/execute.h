#pragma once
#include "data/param.h"
#include "data/resulttable.h"

#include <QString>

namespace brevio {

class Connection;

/// Runs one statement (":name" markers) on the connection: one SQLExecDirect with the parameters bound by
/// position to the markers, each with its current type (SQL NULL of that type when null), then the batch's
/// last result that has columns. Its columns are bound to table.fields by name (fields derived from the
/// columns when table.fields is empty) and, when fetchRows, its rows are appended to the table.
/// Throws DataError: the driver's text, or a missing field or unfit type naming the field (owner prefixes it).
void executeInto(Connection &connection, const QString &statement, const ParamList &params, ResultTable &table,
                 bool fetchRows, const QString &owner);

/// Rows fetched per call.
inline constexpr int rowArraySize = 1000;

} // namespace brevio
