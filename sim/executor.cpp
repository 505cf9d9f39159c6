/*
 * Runs a catalogue entry's SQL text on a session's SQLite database inside a transaction that is
 * rolled back on every exit, and writes the outcome as tokens. The text is split into statements,
 * and when columns are declared the last query among them becomes the result: its rows go out with
 * column metadata, while other statements only add done tokens with counts. Parameters are bound
 * by position and also reached through current, set only while run is active, by
 * sqlserver_datetime_equals. Both the progress handler and the check after each flushed packet
 * poll interruptWanted and turn true into Interrupted.
 */
#include "sim/executor.h"
#include "sim/functions.h"

#include <QDateTime>
#include <QRegularExpression>
#include <sqlite3.h>

namespace brevio::sim {

namespace {
// The implementation split into its statements, each ending where SQLite sees a complete statement.
QStringList statements(const QString &text)
{
    QStringList pieces;
    QString current;
    for (const QChar c : text) {
        current += c;
        // Completeness is tested only at a semicolon, so one inside a literal does not split: in
        // "SELECT ';'; SELECT 1" the text "SELECT ';" is incomplete, and the first piece ends at
        // the second semicolon.
        if (c == QLatin1Char(';') && sqlite3_complete(current.toUtf8().constData())) {
            pieces << current;
            current.clear();
        }
    }
    // A last statement without its semicolon is kept when adding one completes it; a blank tail is
    // dropped.
    if (sqlite3_complete((current + QLatin1Char(';')).toUtf8().constData()) && !current.trimmed().isEmpty())
        pieces << current;
    return pieces;
}

// The statement's first keyword, past blanks and comments, upper-cased.
QString firstKeyword(const QString &statement)
{
    // The lazy block-comment match can span lines; a statement with no word gives an empty
    // keyword, which is neither a query nor a data change.
    static const QRegularExpression lead(QStringLiteral("^(?:\\s+|--[^\\n]*\\n?|/\\*.*?\\*/)*(\\w+)"),
                                         QRegularExpression::DotMatchesEverythingOption);
    return lead.match(statement).captured(1).toUpper();
}

bool isQuery(const QString &keyword)
{
    return keyword == QLatin1String("SELECT") || keyword == QLatin1String("WITH") || keyword == QLatin1String("VALUES");
}

bool changesData(const QString &keyword)
{
    return keyword == QLatin1String("INSERT") || keyword == QLatin1String("UPDATE") || keyword == QLatin1String("DELETE")
        || keyword == QLatin1String("REPLACE");
}

// Bools go in as 64-bit integers, a QDateTime as text in the same yyyy-MM-dd HH:mm:ss.zzz form the
// datetime functions read back, and every other type through toString.
void bind(sqlite3_stmt *stmt, int index, const QVariant &v)
{
    if (v.isNull()) { sqlite3_bind_null(stmt, index); return; }
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Bool:
        sqlite3_bind_int64(stmt, index, v.toLongLong()); return;
    case QMetaType::Double:
        sqlite3_bind_double(stmt, index, v.toDouble()); return;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        return;
    }
    default: {
        const QString text = v.typeId() == QMetaType::QDateTime
            ? v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) : v.toString();
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    }
}

// Text and blob columns both fall to the default branch and are read as UTF-8 text.
Cell cell(sqlite3_stmt *stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_NULL: return std::monostate{};
    case SQLITE_INTEGER: return qint64(sqlite3_column_int64(stmt, i));
    case SQLITE_FLOAT: return sqlite3_column_double(stmt, i);
    default: return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, i)), sqlite3_column_bytes(stmt, i));
    }
}

struct Statement {
    // Finalizes on scope exit, including when a throw leaves the loop mid-step.
    ~Statement() { sqlite3_finalize(stmt); }
    sqlite3_stmt *stmt = nullptr;
};
} // namespace

Executor::Executor(sqlite3 *db, std::function<bool()> interruptWanted) : db(db), interruptWanted(std::move(interruptWanted))
{
    registerFunctions(db);
    sqlite3_create_function_v2(db, "sqlserver_datetime_equals", 2, SQLITE_UTF8, this, &Executor::datetimeEqualsParam,
                               nullptr, nullptr, nullptr);
    // Every 20000 virtual-machine steps; a nonzero return stops the statement with
    // SQLITE_INTERRUPT, which fail turns into Interrupted.
    sqlite3_progress_handler(db, 20000, &Executor::progress, this);
}

int Executor::progress(void *self)
{
    return static_cast<Executor *>(self)->interruptWanted() ? 1 : 0;
}

void Executor::datetimeEqualsParam(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const auto *self = static_cast<Executor *>(sqlite3_user_data(ctx));
    const int n = sqlite3_value_int(argv[1]);
    const ReceivedParam none{QString(), QVariant()};
    // n counts from 1 like @Pn; an out-of-range n, or a call outside run, uses an empty parameter,
    // so the comparison gives NULL.
    const ReceivedParam &param = self->current && n >= 1 && size_t(n) <= self->current->size() ? (*self->current)[size_t(n - 1)] : none;
    const QString column = sqlite3_value_type(argv[0]) == SQLITE_NULL
        ? QString() : QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(argv[0])));
    try {
        const std::optional<bool> equal = sqlServerDateTimeEquals(column, param.declaredType, param.value);
        if (equal) sqlite3_result_int(ctx, *equal ? 1 : 0);
        else sqlite3_result_null(ctx);
    } catch (const SqlError &e) {
        raiseSqlError(ctx, e);
    }
}

void Executor::run(TokenWriter &out, const Entry &entry, const std::vector<ReceivedParam> &params, uint8_t doneToken)
{
    // Clears current on every exit, throws included, so the SQL function never reads the
    // parameters of a finished run.
    struct Current {
        ~Current() { self->current = nullptr; }
        Executor *self;
    } running{this};
    current = &params;
    const QStringList pieces = statements(entry.implementation);
    // With pieces INSERT, SELECT, SELECT the result is index 2; it stays -1 when no columns are
    // declared, so no rows are written.
    qsizetype resultAt = -1;
    if (!entry.columns.empty())
        for (qsizetype i = 0; i < pieces.size(); ++i)
            if (isQuery(firstKeyword(pieces[i]))) resultAt = i;

    // Reads the connection's last error, so it must be called right after the failing call.
    auto fail = [&]() -> SqlError {
        if (sqlite3_errcode(db) == SQLITE_INTERRUPT) throw Interrupted{};
        if (auto raised = raisedError(sqlite3_errmsg(db))) return *raised;
        return {50000, QStringLiteral("simulated server: %1").arg(QString::fromUtf8(sqlite3_errmsg(db)))};
    };
    struct Rollback {
        ~Rollback() { sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr); }
        sqlite3 *db;
    };
    if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw fail();
    // Declared only after BEGIN succeeds, so ROLLBACK runs for a started transaction and also
    // after a successful run.
    Rollback rollback{db};

    for (qsizetype i = 0; i < pieces.size(); ++i) {
        Statement s;
        const QByteArray utf8 = pieces[i].toUtf8();
        if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &s.stmt, nullptr) != SQLITE_OK)
            throw fail();
        // Preparing blank or comment-only text yields no statement.
        if (!s.stmt) continue; // only a comment
        for (int p = 1; p <= sqlite3_bind_parameter_count(s.stmt); ++p)
            bind(s.stmt, p, size_t(p) <= params.size() ? params[size_t(p - 1)].value : QVariant());
        const bool result = i == resultAt;
        if (result) {
            // Checked before the metadata is written, so a mismatch fails before any token of the
            // result.
            if (size_t(sqlite3_column_count(s.stmt)) != entry.columns.size())
                throw SqlError{50000, QStringLiteral("simulated server: the implementation gives %1 columns, %2 declared")
                                          .arg(sqlite3_column_count(s.stmt)).arg(entry.columns.size())};
            out.colMetadata(entry.columns);
        }
        uint64_t rows = 0;
        std::vector<Cell> cells(entry.columns.size());
        int rc;
        while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
            ++rows;
            if (!result) continue;
            for (size_t c = 0; c < cells.size(); ++c) cells[c] = cell(s.stmt, int(c));
            out.row(entry.columns, cells);
            // rows leave as packets fill, and a client's attention between packets stops the stepping
            if (out.flushFull() && interruptWanted()) throw Interrupted{};
        }
        if (rc != SQLITE_DONE)
            throw fail();
        const QString keyword = firstKeyword(pieces[i]);
        // Data changes report sqlite3_changes; queries that are not the result are still stepped
        // and report their row count; other statements write no token.
        if (changesData(keyword))
            out.done(doneToken, done::More | done::Count, uint64_t(sqlite3_changes(db)));
        else if (result || isQuery(keyword))
            out.done(doneToken, done::More | done::Count, rows);
    }
}

} // namespace brevio::sim
