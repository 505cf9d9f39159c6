#include "sim/functions.h"

#include <QRegularExpression>
#include <sqlite3.h>

namespace brevio::sim {

namespace {
constexpr char prefix[] = "sqlserver:";

void raise(sqlite3_context *ctx, const SqlError &e)
{
    const QByteArray text = QStringLiteral("%1%2:%3:%4").arg(QLatin1String(prefix)).arg(e.number).arg(e.severity).arg(e.message).toUtf8();
    sqlite3_result_error(ctx, text.constData(), int(text.size()));
}

QString textOf(sqlite3_value *v) { return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v))); }

void sqlserverError(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    raise(ctx, {sqlite3_value_int(argv[0]), textOf(argv[1])});
}

// The conversion of an nvarchar value to int: blanks around digits are allowed, anything else fails.
void sqlserverInt(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: sqlite3_result_null(ctx); return;
    case SQLITE_INTEGER: sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0])); return;
    case SQLITE_FLOAT: sqlite3_result_int64(ctx, sqlite3_int64(sqlite3_value_double(argv[0]))); return;
    default: break;
    }
    const QString text = textOf(argv[0]);
    static const QRegularExpression integer(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!integer.match(text).hasMatch() || !ok || v < INT32_MIN || v > INT32_MAX) {
        raise(ctx, {245, QStringLiteral("Conversion failed when converting the nvarchar value '%1' to data type int.").arg(text)});
        return;
    }
    sqlite3_result_int64(ctx, v);
}

struct Function { const char *name; int args; void (*call)(sqlite3_context *, int, sqlite3_value **); };

// SQL Server procedures' helpers and scalar functions, one row each.
constexpr Function functions[] = {
    {"sqlserver_error", 2, sqlserverError},
    {"sqlserver_int", 1, sqlserverInt},
};
} // namespace

void registerFunctions(sqlite3 *db)
{
    for (const Function &f : functions)
        sqlite3_create_function_v2(db, f.name, f.args, SQLITE_UTF8, nullptr, f.call, nullptr, nullptr, nullptr);
}

std::optional<SqlError> raisedError(const char *sqliteMessage)
{
    const QString text = QString::fromUtf8(sqliteMessage);
    static const QRegularExpression form(QStringLiteral("^sqlserver:(\\d+):(\\d+):(.*)$"),
                                         QRegularExpression::DotMatchesEverythingOption);
    const auto m = form.match(text);
    if (!m.hasMatch()) return std::nullopt;
    return SqlError{m.captured(1).toInt(), m.captured(3), m.captured(2).toInt()};
}

} // namespace brevio::sim
