#include "sim/functions.h"

#include <QRegularExpression>
#include <cmath>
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

void resultText(sqlite3_context *ctx, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

bool anyNull(int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
    return false;
}

void sqlserverError(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    raise(ctx, {sqlite3_value_int(argv[0]), textOf(argv[1])});
}

// The conversion of an nvarchar value to int: blanks around the digits are allowed, and blanks alone or a sign
// alone give 0; anything else (a comma, a point, a letter, a tab) fails, a number out of range overflows.
void sqlserverInt(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: sqlite3_result_null(ctx); return;
    case SQLITE_INTEGER: sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0])); return;
    case SQLITE_FLOAT: {
        // Truncated as SQL Server converts float to int; the range is checked before converting, which beyond
        // 64 bits would be undefined.
        const double whole = std::trunc(sqlite3_value_double(argv[0]));
        if (whole >= INT32_MIN && whole <= INT32_MAX) sqlite3_result_int64(ctx, sqlite3_int64(whole));
        else raise(ctx, {8115, QStringLiteral("Arithmetic overflow error converting float to data type int.")});
        return;
    }
    default: break;
    }
    const QString text = textOf(argv[0]);
    static const QRegularExpression integer(QStringLiteral("^ *([+-]?)(\\d*) *$"));
    const auto m = integer.match(text);
    if (!m.hasMatch()) {
        raise(ctx, {245, QStringLiteral("Conversion failed when converting the nvarchar value '%1' to data type int.").arg(text)});
        return;
    }
    bool ok = true;
    QString digits = m.captured(2);
    while (digits.startsWith(QLatin1Char('0'))) digits.remove(0, 1);
    const qint64 magnitude = digits.isEmpty() ? 0 : digits.size() > 11 ? (ok = false, 0) : digits.toLongLong(&ok);
    const qint64 v = m.captured(1) == QLatin1String("-") ? -magnitude : magnitude;
    if (!ok || v < INT32_MIN || v > INT32_MAX) {
        raise(ctx, {248, QStringLiteral("The conversion of the nvarchar value '%1' overflowed an int column.").arg(text)});
        return;
    }
    sqlite3_result_int64(ctx, v);
}

// The conversion of a text to datetime, into the file representation of date-times.
void sqlserverDateTime(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    try {
        resultText(ctx, sqlServerDateTime(textOf(argv[0])).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
    } catch (const SqlError &e) {
        raise(ctx, e);
    }
}

double distanceMetres(double lat1, double lon1, double lat2, double lon2)
{
    constexpr double radius = 6371000.0, rad = M_PI / 180.0;
    const double dLat = (lat2 - lat1) * rad, dLon = (lon2 - lon1) * rad;
    const double a = std::pow(std::sin(dLat / 2), 2) + std::cos(lat1 * rad) * std::cos(lat2 * rad) * std::pow(std::sin(dLon / 2), 2);
    return 2 * radius * std::asin(std::min(1.0, std::sqrt(a)));
}

// GISCALCDISTENTREPONTOS(lat1, long1, lat2, long2): great-circle distance in metres.
void gisCalcDistEntrePontos(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv)) { sqlite3_result_null(ctx); return; }
    sqlite3_result_double(ctx, distanceMetres(sqlite3_value_double(argv[0]), sqlite3_value_double(argv[1]),
                                              sqlite3_value_double(argv[2]), sqlite3_value_double(argv[3])));
}

// F_CONVERTEFORMATOCOORDENADA(value, 1 latitude | 2 longitude): degrees, minutes and seconds with the hemisphere,
// 23°32'51"S and 046°38'10"W (at most 11 characters).
void fConverteFormatoCoordenada(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv)) { sqlite3_result_null(ctx); return; }
    const double v = sqlite3_value_double(argv[0]);
    const bool latitude = sqlite3_value_int(argv[1]) == 1;
    const qint64 seconds = std::llround(std::fabs(v) * 3600);
    const QChar hemisphere = QLatin1Char(latitude ? (v < 0 ? 'S' : 'N') : (v < 0 ? 'W' : 'E'));
    resultText(ctx, QStringLiteral("%1°%2'%3\"%4")
                        .arg(seconds / 3600, latitude ? 2 : 3, 10, QLatin1Char('0'))
                        .arg(seconds % 3600 / 60, 2, 10, QLatin1Char('0'))
                        .arg(seconds % 60, 2, 10, QLatin1Char('0'))
                        .arg(hemisphere));
}

// GETREFMAISPROXIMO(lat, long, km, …): "3,2 km de <point>" for the nearest point of PONTOREFERENCIA within km
// kilometres, else NULL. The further flags of the centre's function change nothing here.
void getRefMaisProximo(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(3, argv)) { sqlite3_result_null(ctx); return; }
    const double lat = sqlite3_value_double(argv[0]), lon = sqlite3_value_double(argv[1]);
    const double limit = sqlite3_value_double(argv[2]) * 1000;
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(sqlite3_context_db_handle(ctx), "SELECT DSPONTOREF, VLLAT, VLLONG FROM PONTOREFERENCIA", -1,
                           &stmt, nullptr) != SQLITE_OK) {
        sqlite3_result_error(ctx, sqlite3_errmsg(sqlite3_context_db_handle(ctx)), -1);
        return;
    }
    double best = limit;
    QString name;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const double d = distanceMetres(lat, lon, sqlite3_column_double(stmt, 1), sqlite3_column_double(stmt, 2));
        if (d <= best) {
            best = d;
            name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        }
    }
    sqlite3_finalize(stmt);
    if (name.isNull()) { sqlite3_result_null(ctx); return; }
    resultText(ctx, QStringLiteral("%1 km de %2").arg(QString::number(best / 1000, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')), name));
}

struct Function { const char *name; int args; void (*call)(sqlite3_context *, int, sqlite3_value **); };

// SQL Server conversions and the centre's scalar functions, one row each.
constexpr Function functions[] = {
    {"sqlserver_error", 2, sqlserverError},
    {"sqlserver_int", 1, sqlserverInt},
    {"sqlserver_datetime", 1, sqlserverDateTime},
    {"GISCALCDISTENTREPONTOS", 4, gisCalcDistEntrePontos},
    {"F_CONVERTEFORMATOCOORDENADA", 2, fConverteFormatoCoordenada},
    {"GETREFMAISPROXIMO", 6, getRefMaisProximo},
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

QDateTime sqlServerDateTime(const QString &value)
{
    const QString text = value.trimmed();
    for (const char *format : {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-ddTHH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss",
                               "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd", "yyyyMMdd"}) {
        QDateTime dt = QDateTime::fromString(text, QLatin1String(format));
        if (dt.isValid()) { dt.setTimeSpec(Qt::UTC); return dt; }
        const QDate date = QDate::fromString(text, QLatin1String(format));
        if (date.isValid()) return QDateTime(date, QTime(0, 0), Qt::UTC);
    }
    throw SqlError{241, QStringLiteral("Conversion failed when converting date and/or time from character string.")};
}

} // namespace brevio::sim
