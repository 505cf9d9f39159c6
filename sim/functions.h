#pragma once
#include "sim/sqlerror.h"

#include <QDateTime>
#include <optional>

struct sqlite3;

namespace brevio::sim {

/// Registers the SQL Server stand-ins that implementations call (the table in functions.cpp):
/// sqlserver_error(number, message) raises that error; sqlserver_int(value) and sqlserver_datetime(value) convert
/// as SQL Server converts text, raising its conversion errors; and the centre's own functions.
void registerFunctions(sqlite3 *db);

/// The SQL Server error that a registered function raised, recovered from SQLite's error message.
std::optional<SqlError> raisedError(const char *sqliteMessage);

/// Text read as SQL Server reads a date-time (a UTC QDateTime); throws SqlError 241 when it is none.
QDateTime sqlServerDateTime(const QString &text);

} // namespace brevio::sim
