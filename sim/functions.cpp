#include "sim/functions.h"
#include "sim/decimaltext.h"
#include "sim/sqlitetext.h"
#include "sim/splitchar.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>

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

bool anyNull(int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
    return false;
}

void sqlserverError(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    raise(ctx, {sqlite3_value_int(argv[0]), sqliteText(argv[1])});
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
    const QString text = sqliteText(argv[0]);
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

QString fileForm(const QDateTime &t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")); }

// The implicit conversion of a text to datetime, in the date order of the session's login (the function's user data),
// into the file representation of date-times.
void sqlserverDateTime(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    try {
        setSqliteText(ctx, fileForm(sqlServerDateTime(sqliteText(argv[0]), *static_cast<const DateOrder *>(sqlite3_user_data(ctx)))));
    } catch (const SqlError &e) {
        raise(ctx, e);
    }
}

// CONVERT(DATETIME, text, style): the style fixes the form, whatever the login's language.
void sqlserverConvertDateTime(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    try {
        setSqliteText(ctx, fileForm(sqlServerConvertDateTime(sqliteText(argv[0]), sqlite3_value_int(argv[1]))));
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
    setSqliteText(ctx, QStringLiteral("%1°%2'%3\"%4")
                        .arg(seconds / 3600, latitude ? 2 : 3, 10, QLatin1Char('0'))
                        .arg(seconds % 3600 / 60, 2, 10, QLatin1Char('0'))
                        .arg(seconds % 60, 2, 10, QLatin1Char('0'))
                        .arg(hemisphere));
}

struct ReferencePoint { double lat, lon; qint64 key; QString name; };
using ReferencePoints = std::vector<ReferencePoint>; ///< ordered by latitude

ReferencePoints loadReferencePoints(sqlite3 *db)
{
    ReferencePoints points;
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT VLLAT, VLLONG, CDPONTOREF, DSPONTOREF FROM PONTOREFERENCIA "
                               "WHERE VLLAT IS NOT NULL AND VLLONG IS NOT NULL ORDER BY VLLAT", -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    while (sqlite3_step(stmt) == SQLITE_ROW)
        points.push_back({sqlite3_column_double(stmt, 0), sqlite3_column_double(stmt, 1), sqlite3_column_int64(stmt, 2),
                          QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 3)))});
    sqlite3_finalize(stmt);
    return points;
}

// GETREFMAISPROXIMO(lat, long, km, …): "3,2 km de <point>" for the nearest point of PONTOREFERENCIA within km
// kilometres (of equally near ones, the latest key), else NULL. The further flags of the centre's function change
// nothing here. A history of a long trip asks this for every position, so the points are read once per statement
// (kept with the constant km argument) and only those within km of the latitude are measured.
void getRefMaisProximo(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(3, argv)) { sqlite3_result_null(ctx); return; }
    const double lat = sqlite3_value_double(argv[0]), lon = sqlite3_value_double(argv[1]);
    const double limit = sqlite3_value_double(argv[2]) * 1000;
    auto *points = static_cast<const ReferencePoints *>(sqlite3_get_auxdata(ctx, 2));
    std::unique_ptr<ReferencePoints> loaded;
    if (!points) {
        try {
            loaded = std::make_unique<ReferencePoints>(loadReferencePoints(sqlite3_context_db_handle(ctx)));
        } catch (const std::runtime_error &e) {
            sqlite3_result_error(ctx, e.what(), -1);
            return;
        }
        points = loaded.get();
    }
    // A degree of latitude is at least 110.5 km, so nothing farther in latitude can be within the limit.
    const double band = limit / 110500.0;
    auto it = std::lower_bound(points->begin(), points->end(), lat - band,
                               [](const ReferencePoint &p, double v) { return p.lat < v; });
    double best = limit;
    const ReferencePoint *nearest = nullptr;
    for (; it != points->end() && it->lat <= lat + band; ++it) {
        const double d = distanceMetres(lat, lon, it->lat, it->lon);
        if (d < best || (d == best && (!nearest || it->key > nearest->key))) {
            best = d;
            nearest = &*it;
        }
    }
    if (!nearest) sqlite3_result_null(ctx);
    else setSqliteText(ctx, QStringLiteral("%1 km de %2").arg(QString::number(best / 1000, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')), nearest->name));
    if (loaded) // SQLite may drop it at once when km is no constant
        sqlite3_set_auxdata(ctx, 2, loaded.release(), [](void *p) { delete static_cast<ReferencePoints *>(p); });
}

// FC_FLRETORNOSITUACAOEVENTOACAO(flag): the situation of an executed action as the centre names it; a flag the
// centre does not know reads as such, and NULL stays NULL.
void fcFlRetornoSituacaoEventoAcao(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    static const char *const situations[] = {"Aguardando execução", "Em execução", "Executada com sucesso",
                                             "Falha na execução", "Cancelada pelo operador", "Expirada"};
    const sqlite3_int64 flag = sqlite3_value_int64(argv[0]);
    setSqliteText(ctx, flag >= 0 && flag < sqlite3_int64(std::size(situations)) ? QString::fromUtf8(situations[flag])
                                                                               : QStringLiteral("Situação desconhecida"));
}

// sqlserver_decimal(value, precision, scale): a value assigned to DECIMAL(precision, scale), as an integer count
// of 10^-scale units (so sums and differences of such values stay exact in SQLite). SQL Server rounds half away
// from zero on assignment, and a value with too many integer digits overflows. Text is an exact decimal (a
// decimal parameter, a decimal column), read digit by digit.
void sqlserverDecimal(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    const int precision = sqlite3_value_int(argv[1]), scale = sqlite3_value_int(argv[2]);
    if (precision < 1 || precision > 18 || scale < 0 || scale > precision) { // 18 digits: what a 64-bit count holds
        sqlite3_result_error(ctx, "sqlserver_decimal: precision 1 to 18, scale 0 to the precision", -1);
        return;
    }
    __int128 units = 0;
    bool fits = true;
    if (type == SQLITE_INTEGER) {
        units = sqlite3_value_int64(argv[0]);
        for (int i = 0; i < scale && fits; ++i) fits = (units *= 10) < (__int128(1) << 100);
    } else if (type == SQLITE_FLOAT) {
        long double scaled = sqlite3_value_double(argv[0]);
        for (int i = 0; i < scale; ++i) scaled *= 10;
        const long double rounded = std::round(scaled);
        fits = std::fabs(rounded) < 1e30L;
        if (fits) units = __int128(rounded);
    } else {
        const DecimalUnits read = decimalUnits(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(argv[0]))), scale);
        if (read.outcome == DecimalUnits::NotANumber) {
            raise(ctx, {8114, QStringLiteral("Error converting data type nvarchar to numeric.")});
            return;
        }
        fits = read.outcome == DecimalUnits::Number;
        units = read.units;
    }
    __int128 limit = 1;
    for (int i = 0; i < precision; ++i) limit *= 10;
    if (!fits || units <= -limit || units >= limit) {
        const char *source = type == SQLITE_INTEGER ? "int" : type == SQLITE_FLOAT ? "float" : "numeric";
        raise(ctx, {8115, QStringLiteral("Arithmetic overflow error converting %1 to data type numeric.").arg(QLatin1String(source))});
        return;
    }
    sqlite3_result_int64(ctx, sqlite3_int64(units));
}

// RETORNACIDADEUF(city): "São Paulo/SP", or NULL for an unknown city.
void retornaCidadeUf(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    sqlite3 *db = sqlite3_context_db_handle(ctx);
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT NMCIDADE || '/' || SGUF FROM CIDADE WHERE CDCIDADE = ?1", -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_result_error(ctx, sqlite3_errmsg(db), -1);
        return;
    }
    sqlite3_bind_value(stmt, 1, argv[0]);
    if (sqlite3_step(stmt) == SQLITE_ROW) sqlite3_result_value(ctx, sqlite3_column_value(stmt, 0));
    else sqlite3_result_null(ctx);
    sqlite3_finalize(stmt);
}

struct Function { const char *name; int args; void (*call)(sqlite3_context *, int, sqlite3_value **); };

// SQL Server conversions and the centre's scalar functions, one row each.
constexpr Function functions[] = {
    {"sqlserver_error", 2, sqlserverError},
    {"sqlserver_int", 1, sqlserverInt},
    {"sqlserver_decimal", 3, sqlserverDecimal},
    {"sqlserver_convert_datetime", 2, sqlserverConvertDateTime},
    {"GISCALCDISTENTREPONTOS", 4, gisCalcDistEntrePontos},
    {"F_CONVERTEFORMATOCOORDENADA", 2, fConverteFormatoCoordenada},
    {"GETREFMAISPROXIMO", 6, getRefMaisProximo},
    {"FC_FLRETORNOSITUACAOEVENTOACAO", 1, fcFlRetornoSituacaoEventoAcao},
    {"RETORNACIDADEUF", 1, retornaCidadeUf},
};

constexpr DateOrder dateOrders[] = {DateOrder::Mdy, DateOrder::Dmy, DateOrder::Ymd, DateOrder::Ydm, DateOrder::Myd, DateOrder::Dym};

struct Language { const char *name; DateOrder order; };
// The login languages the simulated server knows, with their date order (SET DATEFORMAT) as SQL Server has it.
constexpr Language languages[] = {
    {"us_english", DateOrder::Mdy}, {"British", DateOrder::Dmy}, {"Português", DateOrder::Dmy},
    {"Português (Brasil)", DateOrder::Dmy}, {"Français", DateOrder::Dmy}, {"Deutsch", DateOrder::Dmy},
    {"Español", DateOrder::Dmy}, {"Italiano", DateOrder::Dmy}, {"日本語", DateOrder::Ymd},
};
} // namespace

void registerFunctions(sqlite3 *db)
{
    for (const Function &f : functions)
        sqlite3_create_function_v2(db, f.name, f.args, SQLITE_UTF8, nullptr, f.call, nullptr, nullptr, nullptr);
    registerSplitChar(db);
    registerServerCollation(db);
    setDateOrder(db, DateOrder::Mdy);
}

void setDateOrder(sqlite3 *db, DateOrder order)
{
    const DateOrder *data = std::find(std::begin(dateOrders), std::end(dateOrders), order);
    sqlite3_create_function_v2(db, "sqlserver_datetime", 1, SQLITE_UTF8, const_cast<DateOrder *>(data), sqlserverDateTime,
                               nullptr, nullptr, nullptr);
}

std::optional<DateOrder> languageDateOrder(const QString &language)
{
    for (const Language &l : languages)
        if (language.compare(QString::fromUtf8(l.name), Qt::CaseInsensitive) == 0) return l.order;
    return std::nullopt;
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
const QString conversionFailed = QStringLiteral("Conversion failed when converting date and/or time from character string.");
SqlError outOfRange() { return {242, QStringLiteral("The conversion of a nvarchar data type to a datetime data type resulted in an out-of-range value.")}; }

// The file form "yyyy-MM-dd HH:mm:ss.zzz" read digit by digit: every stored date-time of a result passes here.
std::optional<QDateTime> fromFileForm(const QString &t)
{
    if (t.size() != 23 || t[4] != u'-' || t[7] != u'-' || t[10] != u' ' || t[13] != u':' || t[16] != u':' || t[19] != u'.')
        return std::nullopt;
    auto number = [&t](int at, int digits) {
        int v = 0;
        for (int i = at; i < at + digits; ++i) {
            if (!t[i].isDigit()) return -1;
            v = v * 10 + t[i].digitValue();
        }
        return v;
    };
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    const QTime time(number(11, 2), number(14, 2), number(17, 2), number(20, 3));
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    return QDateTime(date, time, Qt::UTC);
}

// Year, month and day with the time of day checked against datetime's range; 242 when out of it.
QDateTime dateTimeOf(int year, int month, int day, const QRegularExpressionMatch &m, int timeAt)
{
    const QDate date(year, month, day);
    const int fraction = m.captured(timeAt + 3).leftJustified(3, QLatin1Char('0')).toInt();
    const QTime time(m.captured(timeAt).toInt(), m.captured(timeAt + 1).toInt(), m.captured(timeAt + 2).toInt(), fraction);
    if (!date.isValid() || year < 1753 || !time.isValid()) throw outOfRange();
    return QDateTime(date, time, Qt::UTC);
}

constexpr char timePart[] = "(?:[ T]+(\\d{1,2}):(\\d{2})(?::(\\d{2})(?:\\.(\\d{1,3}))?)?)?";

bool dayBeforeMonth(DateOrder order) { return order == DateOrder::Dmy || order == DateOrder::Ydm || order == DateOrder::Dym; }
} // namespace

QDateTime sqlServerDateTime(const QString &value, DateOrder order)
{
    if (auto stored = fromFileForm(value)) return *stored;
    const QString text = value.trimmed();
    // ISO 8601 with its T, and eight digits without separators, read the same in every language.
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})T(\\d{1,2}):(\\d{2})(?::(\\d{2})(?:\\.(\\d{1,3}))?)?$"));
    static const QRegularExpression compact(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})") + QLatin1String(timePart) + QStringLiteral("$"));
    static const QRegularExpression separated(QStringLiteral("^(\\d{1,4})([-/.])(\\d{1,2})\\2(\\d{1,4})") + QLatin1String(timePart) + QStringLiteral("$"));
    for (const QRegularExpression *form : {&iso, &compact}) {
        const auto m = form->match(text);
        if (m.hasMatch()) return dateTimeOf(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m, 4);
    }
    const auto m = separated.match(text);
    if (!m.hasMatch()) throw SqlError{241, conversionFailed};
    const int first = m.captured(1).toInt(), second = m.captured(3).toInt(), third = m.captured(4).toInt();
    const bool dayFirst = dayBeforeMonth(order);
    // A four-digit year written first keeps its place; the login's order decides between month and day.
    if (m.captured(1).size() == 4)
        return dayFirst ? dateTimeOf(first, third, second, m, 5) : dateTimeOf(first, second, third, m, 5);
    if (m.captured(4).size() == 3) throw SqlError{241, conversionFailed};
    const int year = m.captured(4).size() == 4 ? third : third + (third < 50 ? 2000 : 1900);
    return dayFirst ? dateTimeOf(year, second, first, m, 5) : dateTimeOf(year, first, second, m, 5);
}

QDateTime sqlServerConvertDateTime(const QString &value, int style)
{
    if (style != 120 && style != 121 && style != 126)
        throw SqlError{281, QStringLiteral("%1 is not a valid style number when converting to datetime.").arg(style)};
    if (auto stored = fromFileForm(value)) return *stored;
    static const QRegularExpression canonical(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})") + QLatin1String(timePart) + QStringLiteral("$"));
    const auto m = canonical.match(value.trimmed());
    if (!m.hasMatch()) throw SqlError{241, conversionFailed};
    return dateTimeOf(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m, 4);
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
