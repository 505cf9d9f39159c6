#pragma once
#include "sim/tokens.h"

#include <QVariant>
#include <functional>

struct sqlite3;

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
    /// Throws SqlError or Interrupted.
    void run(TokenWriter &out, const Entry &entry, const std::vector<QVariant> &params, uint8_t doneToken);
private:
    static int progress(void *self);
    sqlite3 *db;
    std::function<bool()> interruptWanted;
};

} // namespace brevio::sim
