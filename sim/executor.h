#pragma once
#include "sim/tokens.h"

#include <QVariant>
#include <functional>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace brevio::sim {

/// Thrown when an attention (or anything else) arrived on the socket while a statement ran.
struct Interrupted {};

/// Runs catalogue implementations on one session's database. Every run is rolled back, so temporary
/// tables vanish with it and the database files only change through fixtures.
class Executor {
public:
    /// interruptWanted is polled while SQLite works; returning true stops the statement.
    Executor(sqlite3 *db, std::function<bool()> interruptWanted);
    /// Writes each statement's outcome as tokens (doneToken DONE or DONEINPROC, all with MORE):
    /// a row count for data changes and for queries before the last, the last query as the result.
    /// The implementation may call sqlserver_datetime_equals(column, n), which compares a datetime column
    /// with @Pn as SQL Server would for @Pn's declared type. Throws SqlError or Interrupted.
    void run(TokenWriter &out, const Entry &entry, const std::vector<ReceivedParam> &params, uint8_t doneToken);
private:
    static int progress(void *self);
    static void datetimeEqualsParam(sqlite3_context *ctx, int argc, sqlite3_value **argv);
    sqlite3 *db;
    std::function<bool()> interruptWanted;
    const std::vector<ReceivedParam> *current = nullptr; ///< the running statement's parameters
};

} // namespace brevio::sim
