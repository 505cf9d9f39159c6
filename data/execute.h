#pragma once
#include "data/param.h"
#include "data/resulttable.h"

#include <QString>

namespace brevio {

class Connection;

/// Runs one statement (":name" markers) on the connection: one SQLExecDirect with each marker bound to the
/// parameter of its name (without regard to case), with its current type (SQL NULL of that type when null), then the batch's
/// last result that has columns. Its columns are bound to table.fields by name (fields derived from the
/// columns when table.fields is empty) and, when fetchRows, its rows are appended to the table.
/// Throws DataError: the driver's text; or, naming it, a marker without a parameter, a missing field, an unfit
/// type, a decimal that cannot be read or a value longer than its column declares (owner prefixes it).
void executeInto(Connection &connection, const QString &statement, const ParamList &params, ResultTable &table,
                 bool fetchRows, const QString &owner);

/// Rows fetched per call: one chunk of column storage.
inline constexpr int rowArraySize = int(Column::chunkRows);
/// Characters of a long text value (text, ntext, (n)varchar(max)) that arrive in row arrays like any text; a longer
/// value makes the statement run again, its result read a row at a time with long values read whole.
inline constexpr int boundTextChars = 16383;

} // namespace brevio
