#pragma once
#include "sim/sqlerror.h"

#include <QDateTime>
#include <QVariant>
#include <optional>

struct sqlite3;
struct sqlite3_context;

namespace brevio::sim {

/// Registers the SQL Server stand-ins that implementations call (the table in functions.cpp):
/// sqlserver_error(number, message) raises that error; sqlserver_int(value) and sqlserver_datetime(value) convert
/// as SQL Server converts text, raising its conversion errors; and the centre's own functions.
void registerFunctions(sqlite3 *db);

/// Makes a registered function fail with a SQL Server error, which raisedError recovers.
void raiseSqlError(sqlite3_context *ctx, const SqlError &e);

/// The SQL Server error that a registered function raised, recovered from SQLite's error message.
std::optional<SqlError> raisedError(const char *sqliteMessage);

/// Whether a datetime column's value (file text) equals a parameter of the declared type, as SQL Server compares
/// them; no value when either is NULL. Throws SqlError 241 for text that is no date-time.
std::optional<bool> sqlServerDateTimeEquals(const QString &column, const QString &declaredType, const QVariant &param);

/// Text read as SQL Server reads a date-time (a UTC QDateTime); throws SqlError 241 when it is none.
QDateTime sqlServerDateTime(const QString &text);

} // namespace brevio::sim
