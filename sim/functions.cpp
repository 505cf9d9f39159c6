#include "sim/functions.h"

#include <QRegularExpression>
#include <cmath>
#include <iterator>
#include <sqlite3.h>

namespace brevio::sim {

namespace {
constexpr char prefix[] = "sqlserver:";
} // namespace

void raiseSqlError(sqlite3_context *ctx, const SqlError &e)
{
    const QByteArray text = QStringLiteral("%1%2:%3:%4").arg(QLatin1String(prefix)).arg(e.number).arg(e.severity).arg(e.message).toUtf8();
    sqlite3_result_error(ctx, text.constData(), int(text.size()));
}

namespace {
void raise(sqlite3_context *ctx, const SqlError &e) { raiseSqlError(ctx, e); }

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

// FC_FLRETORNOSITUACAOEVENTOACAO(flag): the situation of an executed action as the centre names it; a flag the
// centre does not know reads as such, and NULL stays NULL.
void fcFlRetornoSituacaoEventoAcao(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    static const char *const situations[] = {"Aguardando execução", "Em execução", "Executada com sucesso",
                                             "Falha na execução", "Cancelada pelo operador", "Expirada"};
    const sqlite3_int64 flag = sqlite3_value_int64(argv[0]);
    resultText(ctx, flag >= 0 && flag < sqlite3_int64(std::size(situations)) ? QString::fromUtf8(situations[flag])
                                                                               : QStringLiteral("Situação desconhecida"));
}

// sqlserver_decimal(value, precision, scale): a value assigned to DECIMAL(precision, scale), as an integer count
// of 10^-scale units (so sums and differences of such values stay exact in SQLite). SQL Server rounds half away
// from zero on assignment, and a value with too many integer digits overflows.
void sqlserverDecimal(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    const int precision = sqlite3_value_int(argv[1]), scale = sqlite3_value_int(argv[2]);
    long double scaled = sqlite3_value_type(argv[0]) == SQLITE_INTEGER ? (long double)(sqlite3_value_int64(argv[0]))
                                                                       : (long double)(sqlite3_value_double(argv[0]));
    for (int i = 0; i < scale; ++i) scaled *= 10;
    const long double units = std::round(scaled);
    if (std::fabs(units) >= std::pow(10.0L, precision)) {
        raise(ctx, {8115, QStringLiteral("Arithmetic overflow error converting %1 to data type numeric.")
                              .arg(QLatin1String(sqlite3_value_type(argv[0]) == SQLITE_INTEGER ? "int" : "float"))});
        return;
    }
    sqlite3_result_int64(ctx, sqlite3_int64(units));
}

struct Function { const char *name; int args; void (*call)(sqlite3_context *, int, sqlite3_value **); };

// SQL Server conversions and the centre's scalar functions, one row each.
constexpr Function functions[] = {
    {"sqlserver_error", 2, sqlserverError},
    {"sqlserver_int", 1, sqlserverInt},
    {"sqlserver_datetime", 1, sqlserverDateTime},
    {"sqlserver_decimal", 3, sqlserverDecimal},
    {"GISCALCDISTENTREPONTOS", 4, gisCalcDistEntrePontos},
    {"F_CONVERTEFORMATOCOORDENADA", 2, fConverteFormatoCoordenada},
    {"GETREFMAISPROXIMO", 6, getRefMaisProximo},
    {"FC_FLRETORNOSITUACAOEVENTOACAO", 1, fcFlRetornoSituacaoEventoAcao},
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

namespace {
// Reads n decimal digits at text[at], advancing at; -1 when they are not all there.
int digits(QStringView text, qsizetype &at, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i, ++at) {
        if (at >= text.size() || !text[at].isDigit() || text[at].unicode() > '9') return -1;
        v = v * 10 + (text[at].unicode() - '0');
    }
    return v;
}

bool skip(QStringView text, qsizetype &at, QLatin1Char c)
{
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
}
} // namespace

// Read as parts, never through the local time zone: a stored time inside a daylight-saving gap of the machine's
// zone is as valid as any other.
QDateTime sqlServerDateTime(const QString &value)
{
    const QStringView text = QStringView(value).trimmed();
    const SqlError invalid{241, QStringLiteral("Conversion failed when converting date and/or time from character string.")};
    qsizetype at = 0;
    int year = digits(text, at, 4), month = -1, day = -1, hour = 0, minute = 0, second = 0, msec = 0;
    if (skip(text, at, QLatin1Char('-'))) {       // yyyy-MM-dd[( |T)HH:mm[:ss[.fff]]]
        month = digits(text, at, 2);
        day = skip(text, at, QLatin1Char('-')) ? digits(text, at, 2) : -1;
        if (skip(text, at, QLatin1Char(' ')) || skip(text, at, QLatin1Char('T'))) {
            hour = digits(text, at, 2);
            minute = skip(text, at, QLatin1Char(':')) ? digits(text, at, 2) : -1;
            if (skip(text, at, QLatin1Char(':'))) {
                second = digits(text, at, 2);
                if (skip(text, at, QLatin1Char('.'))) {
                    const qsizetype from = at;
                    for (int scale = 100; at < text.size() && at - from < 3 && text[at].isDigit(); scale /= 10)
                        msec += scale * digits(text, at, 1);
                    if (at == from) msec = -1;
                }
            }
        }
    } else {                                      // yyyyMMdd
        month = digits(text, at, 2);
        day = digits(text, at, 2);
    }
    const QDate date(year, month, day);
    const QTime time(hour, minute, second, msec);
    if (at != text.size() || year < 0 || month < 0 || day < 0 || !date.isValid() || hour < 0 || minute < 0 || second < 0
        || msec < 0 || !time.isValid())
        throw invalid;
    return QDateTime(date, time, Qt::UTC);
}

namespace {
// A datetime holds whole 1/300-second ticks: the day and the tick of the day.
std::pair<qint64, qint64> datetimeTicks(const QDateTime &dt)
{
    qint64 days = QDate(1900, 1, 1).daysTo(dt.date());
    qint64 ticks = std::llround(dt.time().msecsSinceStartOfDay() * 0.3);
    if (ticks >= 300LL * 86400) { ++days; ticks = 0; }
    return {days, ticks};
}

int datetime2Scale(const QString &declaredType)
{
    static const QRegularExpression scaled(QStringLiteral("^\\s*DATETIME2\\s*\\(\\s*(\\d)\\s*\\)\\s*$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const auto m = scaled.match(declaredType);
    return m.hasMatch() ? m.captured(1).toInt() : 7;
}
} // namespace

std::optional<bool> sqlServerDateTimeEquals(const QString &column, const QString &declaredType, const QVariant &param)
{
    if (column.isNull() || param.isNull()) return std::nullopt;
    const auto [columnDay, columnTick] = datetimeTicks(sqlServerDateTime(column));
    const QString type = declaredType.trimmed().toUpper();
    if (type.startsWith(QLatin1String("DATETIME2"))) {
        // The datetime is widened exactly to datetime2(n) (the rule from compatibility level 130 on): tick k is
        // k/300 s rounded to n digits, so .003 becomes .0033333 and no longer equals a parameter of .003.
        const QDateTime p = param.toDateTime();
        const qint64 unit = qint64(std::pow(10, datetime2Scale(declaredType)));
        const qint64 paramDay = QDate(1900, 1, 1).daysTo(p.date());
        const qint64 paramUnits = std::llround(p.time().msecsSinceStartOfDay() / 1000.0L * unit);
        const qint64 columnUnits = std::llround(columnTick / 300.0L * unit);
        return paramDay * 86400 * unit + paramUnits == columnDay * 86400 * unit + columnUnits;
    }
    // A datetime parameter, or text, which datetime's higher precedence converts to datetime: both sides are ticks.
    const QDateTime p = param.typeId() == QMetaType::QDateTime ? param.toDateTime() : sqlServerDateTime(param.toString());
    return datetimeTicks(p) == std::make_pair(columnDay, columnTick);
}

} // namespace brevio::sim
