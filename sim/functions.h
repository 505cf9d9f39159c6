#pragma once
#include "sim/sqlerror.h"

#include <optional>

struct sqlite3;

namespace brevio::sim {

/// Registers the SQL Server stand-ins that implementations call:
/// sqlserver_error(number, message) raises that error; sqlserver_int(value) converts to int as SQL Server
/// does, raising 245 for text that is no integer.
void registerFunctions(sqlite3 *db);

/// The SQL Server error that a registered function raised, recovered from SQLite's error message.
std::optional<SqlError> raisedError(const char *sqliteMessage);

} // namespace brevio::sim
