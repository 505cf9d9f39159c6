#pragma once
#include "sim/sqlerror.h"

#include <QDateTime>
#include <QVariant>
#include <optional>

struct sqlite3;
struct sqlite3_context;

namespace brevio::sim {

/// How a login's language orders the parts of a date written as text (SQL Server's SET DATEFORMAT).
enum class DateOrder { Mdy, Dmy, Ymd, Ydm, Myd, Dym };

/// Registers the SQL Server stand-ins that implementations call (the table in functions.cpp):
/// sqlserver_error(number, message) raises that error; sqlserver_int(value) and sqlserver_datetime(value) convert
/// implicitly as SQL Server converts text, raising its conversion errors (dates in the date order, mdy until
/// setDateOrder); sqlserver_convert_datetime(value, style) is CONVERT(DATETIME, value, style); and the centre's own
/// functions.
void registerFunctions(sqlite3 *db);
/// The date order of the implicit conversions on db from now on: that of the session's login.
void setDateOrder(sqlite3 *db, DateOrder order);
/// The date order of a login language by its SQL Server name ("us_english", "Português", …); nullopt if unknown.
std::optional<DateOrder> languageDateOrder(const QString &language);

/// Makes a registered function fail with a SQL Server error, which raisedError recovers.
void raiseSqlError(sqlite3_context *ctx, const SqlError &e);

/// The SQL Server error that a registered function raised, recovered from SQLite's error message.
std::optional<SqlError> raisedError(const char *sqliteMessage);

/// Whether a datetime column's value (file text) equals a parameter of the declared type, as SQL Server compares
/// them; no value when either is NULL. Throws SqlError 241 for text that is no date-time.
std::optional<bool> sqlServerDateTimeEquals(const QString &column, const QString &declaredType, const QVariant &param);

/// Text read as SQL Server converts it to datetime implicitly (a UTC QDateTime): "yyyy-MM-dd …" is year, day,
/// month under a day-first order; ISO 8601 with its "T" and "yyyyMMdd" read alike in every order. Throws SqlError
/// 241 when it is no date, 242 when a part is out of range.
QDateTime sqlServerDateTime(const QString &text, DateOrder order = DateOrder::Mdy);
/// CONVERT(DATETIME, text, style) for the ODBC canonical styles 120 and 121 and ISO 8601 (126): "yyyy-MM-dd[ hh:mm[:ss[.mmm]]]"
/// whatever the login's language. Throws SqlError 241, 242, or 281 for another style.
QDateTime sqlServerConvertDateTime(const QString &text, int style);

} // namespace brevio::sim
