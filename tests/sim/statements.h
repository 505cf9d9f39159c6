#pragma once
#include "odbc.h"

#include <variant>
#include <vector>

namespace brevio::sim::test {

using Param = std::variant<std::monostate, int, QString>; ///< monostate: a NULL integer

/// Runs the product's statement sql/<name>.sql on a new statement handle, its markers bound in order as the product
/// binds them (text as SQL_WVARCHAR, integers as SQL_INTEGER). False with the diagnostics on the handle on failure.
/// The bound buffers end with the call: read the results, but do not execute the handle again.
bool call(Odbc &odbc, const QString &name, const std::vector<Param> &params);

/// "NAME type size" of each result column as the driver describes it.
QStringList describe(SQLHSTMT stmt);

/// Each row's cells joined with '|'.
QStringList joined(const std::vector<QStringList> &rows);

} // namespace brevio::sim::test
