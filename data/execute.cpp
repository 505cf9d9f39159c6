#include "data/execute.h"
#include "data/connection.h"
#include "data/dataerror.h"
#include "data/link.h"
#include "data/odbc.h"
#include "sql/statement.h"

#include <optional>

namespace brevio {

namespace {

// ---- parameters ----

struct BoundParam {
    SQLLEN indicator = 0;
    qint32 integer = 0;
    double real = 0;
    SQL_TIMESTAMP_STRUCT timeStamp{};
    QByteArray decimal;
    QString text;
};

void bindParams(const odbc::Statement &stmt, const ParamList &params, const QStringList &markers, const QString &owner,
                std::vector<BoundParam> &bound)
{
    std::vector<const Param *> byMarker;
    for (const QString &marker : markers) {
        const Param *p = params.find(marker);
        if (!p)
            throw DataError(QStringLiteral("%1: no parameter for the marker ':%2'").arg(owner, marker));
        byMarker.push_back(p);
    }
    bound.resize(byMarker.size());
    for (size_t i = 0; i < byMarker.size(); ++i) {
        const Param &p = *byMarker[i];
        BoundParam &b = bound[i];
        const bool null = p.isNull();
        b.indicator = null ? SQL_NULL_DATA : 0;
        SQLSMALLINT cType = 0, sqlType = 0, digits = 0;
        SQLULEN size = 0;
        SQLPOINTER buffer = nullptr;
        SQLLEN bufferLength = 0;
        switch (p.type()) {
        case ParamType::Integer:
            cType = SQL_C_SLONG, sqlType = SQL_INTEGER, buffer = &b.integer;
            b.integer = p.value().toInt();
            break;
        case ParamType::Float:
            cType = SQL_C_DOUBLE, sqlType = SQL_DOUBLE, size = 15, buffer = &b.real;
            b.real = p.value().toDouble();
            break;
        case ParamType::DateTime: {
            if (p.travelsAsDatetime()) {
                // ISO 8601 with the T reads the same under every DATEFORMAT and language setting.
                b.text = null ? QString() : dateTimeFromDays(p.value().toDouble()).toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
                cType = SQL_C_WCHAR, sqlType = SQL_WVARCHAR, size = 23;
                buffer = const_cast<char16_t *>(reinterpret_cast<const char16_t *>(b.text.utf16()));
                bufferLength = b.text.size() * 2;
                if (!null)
                    b.indicator = bufferLength;
                break;
            }
            cType = SQL_C_TYPE_TIMESTAMP, sqlType = SQL_TYPE_TIMESTAMP, size = 23, digits = 3, buffer = &b.timeStamp;
            const SqlTimeStamp t = timeStampFromDays(p.value().toDouble());
            b.timeStamp = {SQLSMALLINT(t.year), SQLUSMALLINT(t.month), SQLUSMALLINT(t.day), SQLUSMALLINT(t.hour),
                           SQLUSMALLINT(t.minute), SQLUSMALLINT(t.second), SQLUINTEGER(t.fraction) * 1000000u};
            break;
        }
        case ParamType::Decimal:
            b.decimal = null ? QByteArray("0") : p.value().value<Decimal>().toString().toLatin1();
            cType = SQL_C_CHAR, sqlType = SQL_DECIMAL, size = 19, digits = 4;
            buffer = b.decimal.data(), bufferLength = b.decimal.size();
            if (!null)
                b.indicator = b.decimal.size();
            break;
        case ParamType::Text:
            b.text = p.value().toString();
            // one declared size for every short text keeps the server's plans shared
            cType = SQL_C_WCHAR, sqlType = b.text.size() > 4000 ? SQL_WLONGVARCHAR : SQL_WVARCHAR;
            size = qMax<SQLULEN>(SQLULEN(b.text.size()), 4000);
            buffer = const_cast<char16_t *>(reinterpret_cast<const char16_t *>(b.text.utf16()));
            bufferLength = b.text.size() * 2;
            if (!null)
                b.indicator = bufferLength;
            break;
        }
        stmt.check(SQLBindParameter(stmt.handle(), SQLUSMALLINT(i + 1), SQL_PARAM_INPUT, cType, sqlType, size, digits,
                                    buffer, bufferLength, &b.indicator),
                   "A parameter could not be bound");
    }
}

// ---- result columns ----

struct Described {
    QString name;
    SQLSMALLINT sqlType = 0;
    SQLULEN size = 0;
    SQLLEN octets = 0; ///< the declared length in bytes
    bool serverDatetime = false; ///< SQL Server's datetime, not one of its newer date and time types
};

bool isTextType(SQLSMALLINT t)
{
    return t == SQL_CHAR || t == SQL_VARCHAR || t == SQL_LONGVARCHAR || t == SQL_WCHAR || t == SQL_WVARCHAR
           || t == SQL_WLONGVARCHAR;
}

// Values longer than this are read in pieces rather than bound in row arrays.
constexpr SQLULEN maxBoundChars = 4000;

bool isLong(const Described &d)
{
    return d.sqlType == SQL_LONGVARCHAR || d.sqlType == SQL_WLONGVARCHAR || (isTextType(d.sqlType) && (d.size == 0 || d.size > maxBoundChars));
}

// Which result column types each field type takes.
struct Fit {
    FieldType field;
    std::vector<SQLSMALLINT> sqlTypes;
};
const std::vector<Fit> &fits()
{
    static const std::vector<Fit> table = {
        {FieldType::Integer, {SQL_INTEGER, SQL_SMALLINT, SQL_TINYINT}},
        {FieldType::SmallInt, {SQL_SMALLINT, SQL_TINYINT}},
        {FieldType::Single, {SQL_REAL}},
        {FieldType::Float, {SQL_FLOAT, SQL_DOUBLE, SQL_REAL}},
        {FieldType::BCD, {SQL_DECIMAL, SQL_NUMERIC}},
        {FieldType::DateTime, {SQL_TYPE_TIMESTAMP, SQL_DATETIME, SQL_TYPE_DATE}},
        {FieldType::Boolean, {SQL_BIT}},
        {FieldType::Text, {SQL_CHAR, SQL_VARCHAR, SQL_LONGVARCHAR, SQL_WCHAR, SQL_WVARCHAR, SQL_WLONGVARCHAR}},
        {FieldType::Memo, {SQL_CHAR, SQL_VARCHAR, SQL_LONGVARCHAR, SQL_WCHAR, SQL_WVARCHAR, SQL_WLONGVARCHAR}},
    };
    return table;
}

const std::vector<SQLSMALLINT> &fittingTypes(FieldType type)
{
    for (const Fit &f : fits())
        if (f.field == type)
            return f.sqlTypes;
    Q_UNREACHABLE();
}

// The field type a column gets when no fields are declared: the first that takes it.
FieldDef derivedField(const Described &d)
{
    if (isTextType(d.sqlType))
        return {d.name, isLong(d) ? FieldType::Memo : FieldType::Text, int(d.size), {}, {}};
    for (const Fit &f : fits())
        if (std::find(f.sqlTypes.begin(), f.sqlTypes.end(), d.sqlType) != f.sqlTypes.end())
            return {d.name, f.field, 0, {}, {}};
    return {d.name, FieldType::Text, 64, {}, {}}; // anything else arrives as the driver's text
}

QString sqlTypeName(SQLSMALLINT t)
{
    return QString::fromLatin1(fieldTypeName(isTextType(t) ? FieldType::Text : derivedField({{}, t, 1}).type));
}

std::vector<Described> describe(const odbc::Statement &stmt, SQLSMALLINT count)
{
    std::vector<Described> out(static_cast<size_t>(count));
    for (SQLSMALLINT c = 0; c < count; ++c) {
        SQLWCHAR name[256];
        SQLSMALLINT nameLength = 0, digits = 0, nullable = 0;
        Described &d = out[size_t(c)];
        stmt.check(SQLDescribeColW(stmt.handle(), SQLUSMALLINT(c + 1), name, SQLSMALLINT(std::size(name)), &nameLength,
                                   &d.sqlType, &d.size, &digits, &nullable),
                   "A result column could not be described");
        d.name = odbc::fromWide(name, qMin<qsizetype>(nameLength, std::size(name) - 1));
        stmt.check(SQLColAttributeW(stmt.handle(), SQLUSMALLINT(c + 1), SQL_DESC_OCTET_LENGTH, nullptr, 0, nullptr, &d.octets),
                   "A result column could not be described");
        if (d.sqlType == SQL_TYPE_TIMESTAMP) {
            SQLWCHAR typeName[32] = {};
            SQLSMALLINT typeNameBytes = 0;
            stmt.check(SQLColAttributeW(stmt.handle(), SQLUSMALLINT(c + 1), SQL_DESC_TYPE_NAME, typeName, sizeof typeName,
                                        &typeNameBytes, nullptr),
                       "A result column could not be described");
            d.serverDatetime = odbc::fromWide(typeName, qMin<qsizetype>(typeNameBytes / 2, std::size(typeName) - 1))
                               == QLatin1String("datetime");
        }
    }
    return out;
}

// The only declared lengths a server gives these types; any other comes from a damaged reply, which the driver
// would read as some other number.
struct FixedLength {
    SQLSMALLINT sqlType;
    SQLLEN octets;
};
constexpr FixedLength fixedLengths[] = {
    {SQL_INTEGER, 4}, {SQL_SMALLINT, 2}, {SQL_TINYINT, 1}, {SQL_BIT, 1}, {SQL_REAL, 4}, {SQL_FLOAT, 8}, {SQL_DOUBLE, 8},
};
constexpr SQLULEN maxDecimalPrecision = 38;

// What about the column no server would declare, if anything.
std::optional<QString> impossibleDeclaration(const Described &d)
{
    if ((d.sqlType == SQL_DECIMAL || d.sqlType == SQL_NUMERIC) && d.size > maxDecimalPrecision)
        return QStringLiteral("a precision of %1 digits").arg(d.size);
    for (const FixedLength &f : fixedLengths)
        if (f.sqlType == d.sqlType && f.octets != d.octets)
            return QStringLiteral("a length of %1 bytes where its type has %2").arg(d.octets).arg(f.octets);
    return std::nullopt;
}

// Result column index for each field; a missing field, an unfit type or a declaration no server makes leaves an
// error naming the field.
std::vector<int> mapFields(const FieldDefs &fields, const std::vector<Described> &cols, const QString &owner,
                           std::optional<QString> &error)
{
    std::vector<int> map;
    for (const FieldDef &f : fields) {
        int found = -1;
        for (size_t c = 0; c < cols.size() && found < 0; ++c)
            if (cols[c].name.compare(f.name, Qt::CaseInsensitive) == 0)
                found = int(c);
        if (found < 0) {
            error = QStringLiteral("%1: Field '%2' not found").arg(owner, f.name);
            return {};
        }
        const auto &ok = fittingTypes(f.type);
        if (std::find(ok.begin(), ok.end(), cols[size_t(found)].sqlType) == ok.end()) {
            error = QStringLiteral("%1: Type mismatch for field '%2', expecting: %3 actual: %4")
                        .arg(owner, f.name, QString::fromLatin1(fieldTypeName(f.type)),
                             sqlTypeName(cols[size_t(found)].sqlType));
            return {};
        }
        if (const auto why = impossibleDeclaration(cols[size_t(found)])) {
            error = QStringLiteral("%1: field '%2' arrived with %3, which no server sends").arg(owner, f.name, *why);
            return {};
        }
        map.push_back(found);
    }
    return map;
}

// ---- fetching ----

// How a field's values travel from the driver into its column.
enum class Landing {
    Direct,      ///< fixed-size values fetched straight into the column's storage
    Numeric,     ///< exact decimals in the driver's numeric form, read a block at a time
    TimeStamp,   ///< date-times as parts, turned into days a block at a time
    Ticks,       ///< SQL Server datetime in its own form, days since 1900 and ticks of 1/300 s, turned into days
    Text,        ///< text in a bound array, appended a block at a time
    Pieces,      ///< long text, read whole with SQLGetData, a row at a time
};

// How a result's long text columns are read: in the bound arrays like any text, or, once a value turned out longer
// than those hold, row by row in pieces.
enum class LongText { Bound, Pieces };

// A long text value longer than its bound array holds: the driver has already dropped the rest of it.
struct LongerThanBound {};

struct Binding {
    int field = 0;
    SQLUSMALLINT column = 0;
    SQLSMALLINT cType = 0;
    SQLLEN elementBytes = 0;
    Landing landing = Landing::Direct;
    bool mayOutgrow = false; ///< a long text whose values may be longer than its bound array holds
    // The bound array, where values are not fetched into place. Left unwritten: a long text's array is large,
    // and only the pages its values reach are ever touched.
    std::unique_ptr<unsigned char[]> staging;
    std::vector<SQLLEN> indicators;
};

// Exact decimals are fetched as binary: FreeTDS fills SQL_C_NUMERIC with scale 0 whatever the descriptor asks,
// cutting the fraction, while a binary buffer gets the value's own numeric form with its scale.
constexpr SQLLEN numericBytes = sizeof(SQL_NUMERIC_STRUCT);
constexpr SQLLEN ticksBytes = 8;

void prepareBinding(Binding &b, FieldType type, const Described &d, SQLULEN rows, LongText longText)
{
    switch (type) {
    case FieldType::Integer: b.cType = SQL_C_SLONG; break;
    case FieldType::SmallInt: b.cType = SQL_C_SSHORT; break;
    case FieldType::Single: b.cType = SQL_C_FLOAT; break;
    case FieldType::Float: b.cType = SQL_C_DOUBLE; break;
    case FieldType::Boolean: b.cType = SQL_C_BIT; break;
    case FieldType::BCD: b.landing = Landing::Numeric, b.cType = SQL_C_BINARY, b.elementBytes = numericBytes; break;
    case FieldType::DateTime:
        // The server's own form costs the driver nothing to hand over and us little to read.
        if (d.serverDatetime)
            b.landing = Landing::Ticks, b.cType = SQL_C_BINARY, b.elementBytes = ticksBytes;
        else
            b.landing = Landing::TimeStamp, b.cType = SQL_C_TYPE_TIMESTAMP, b.elementBytes = sizeof(SQL_TIMESTAMP_STRUCT);
        break;
    case FieldType::Text:
    case FieldType::Memo: {
        b.cType = SQL_C_WCHAR;
        if (isLong(d) && longText == LongText::Pieces) {
            b.landing = Landing::Pieces;
            return;
        }
        b.landing = Landing::Text;
        const SQLULEN chars = isLong(d) && (d.size == 0 || d.size > SQLULEN(boundTextChars)) ? SQLULEN(boundTextChars) : d.size;
        b.mayOutgrow = chars < d.size || d.size == 0;
        b.elementBytes = SQLLEN(chars + 1) * 2;
        break;
    }
    }
    b.indicators.resize(rows);
    if (b.landing != Landing::Direct)
        b.staging = std::make_unique_for_overwrite<unsigned char[]>(size_t(b.elementBytes) * rows);
}

// Binds the arrays that stay put for the whole fetch; direct ones are bound at their column's end before each fetch.
void bindStaging(const odbc::Statement &stmt, Binding &b)
{
    if (b.landing == Landing::Direct || b.landing == Landing::Pieces)
        return;
    stmt.check(SQLBindCol(stmt.handle(), b.column, b.cType, b.staging.get(), b.elementBytes, b.indicators.data()),
               "A result column could not be bound");
}

struct FetchContext {
    const QString &owner;
    const FieldDefs &fields;
    QString fieldName(const Binding &b) const { return fields[size_t(b.field)].name; }
};

[[noreturn, gnu::cold]] void numericFailed(const FetchContext &ctx, const Binding &b, const ScaledNumber *value)
{
    if (!value)
        throw DataError(QStringLiteral("%1: a value of field '%2' did not arrive as an exact number").arg(ctx.owner, ctx.fieldName(b)));
    throw DataError(QStringLiteral("%1: '%2' is not a valid BCD value for field '%3'").arg(ctx.owner, value->toString(), ctx.fieldName(b)));
}

Decimal decimalFrom(const FetchContext &ctx, const Binding &b, const unsigned char *bytes, SQLLEN length)
{
    const unsigned char sign = bytes[offsetof(SQL_NUMERIC_STRUCT, sign)];
    if (length != numericBytes || sign > 1)
        numericFailed(ctx, b, nullptr);
    ScaledNumber n{0, 0, bytes[offsetof(SQL_NUMERIC_STRUCT, scale)], sign == 0};
    const unsigned char *val = bytes + offsetof(SQL_NUMERIC_STRUCT, val); // little-endian, 16 bytes
    std::memcpy(&n.low, val, sizeof n.low);
    std::memcpy(&n.high, val + sizeof n.low, sizeof n.high);
    if (n.scale == 4 && n.high == 0 && n.low <= Decimal::maxMagnitude) // the field's own scale: nothing to round
        return {n.low, n.negative && n.low != 0};
    const std::optional<Decimal> d = Decimal::fromScaled(n);
    if (!d)
        numericFailed(ctx, b, &n);
    return *d;
}

// A server's date-times lie within these years; the driver hands over the days of a damaged value as any year.
constexpr SQLSMALLINT minYear = 1753, maxYear = 9999;

[[noreturn, gnu::cold]] void yearFailed(const FetchContext &ctx, const Binding &b, int year)
{
    throw DataError(QStringLiteral("%1: a value of field '%2' lies in the year %3, outside %4 to %5, which no server sends")
                        .arg(ctx.owner, ctx.fieldName(b)).arg(year).arg(minYear).arg(maxYear));
}

// SQL Server's datetime: days since 1 January 1900, then ticks of 1/300 second since midnight.
constexpr qint64 firstDatetimeDay = -53690, lastDatetimeDay = 2958463; // 1 January 1753 and 31 December 9999
constexpr qint64 daysBefore1900 = 2;                   // from 30 December 1899, where the held days count from
constexpr quint32 ticksPerSecond = 300;
constexpr quint32 ticksPerDay = 24 * 3600 * ticksPerSecond;

[[noreturn, gnu::cold]] void timeOfDayFailed(const FetchContext &ctx, const Binding &b, quint32 ticks)
{
    throw DataError(QStringLiteral("%1: a value of field '%2' has a time of day of %3 ticks of 1/300 s, a whole day or more, "
                                   "which no server sends")
                        .arg(ctx.owner, ctx.fieldName(b)).arg(ticks));
}

// Adds the n rows that one fetch brought for a binding to its column.
void take(const FetchContext &ctx, const Binding &b, Column &col, qsizetype n)
{
    const SQLLEN *ind = b.indicators.data();
    auto isNull = [ind](qsizetype i) { return ind[i] == SQL_NULL_DATA; };
    qsizetype room = 0;
    switch (b.landing) {
    case Landing::Direct:
        col.commitFixed(n, isNull);
        return;
    case Landing::Numeric: {
        unsigned char *into = col.fixedEnd(room);
        for (qsizetype i = 0; i < n; ++i)
            if (!isNull(i))
                Column::packDecimal(into + size_t(i) * col.width(), decimalFrom(ctx, b, b.staging.get() + i * numericBytes, ind[i]));
        col.commitFixed(n, isNull);
        return;
    }
    case Landing::TimeStamp: {
        unsigned char *into = col.fixedEnd(room);
        const auto *ts = reinterpret_cast<const SQL_TIMESTAMP_STRUCT *>(b.staging.get());
        // neighbouring rows mostly share their date; no date has month 0
        SQL_TIMESTAMP_STRUCT lastDate{};
        qint64 lastDay = 0;
        for (qsizetype i = 0; i < n; ++i) {
            if (isNull(i))
                continue;
            const SQL_TIMESTAMP_STRUCT &t = ts[i];
            if (t.day != lastDate.day || t.month != lastDate.month || t.year != lastDate.year) {
                if (t.year < minYear || t.year > maxYear)
                    yearFailed(ctx, b, t.year);
                lastDate = t, lastDay = dayNumber(t.year, t.month, t.day);
            }
            const double days = daysFromParts(lastDay, t.hour, t.minute, t.second, t.fraction / 1e6);
            std::memcpy(into + size_t(i) * sizeof days, &days, sizeof days);
        }
        col.commitFixed(n, isNull);
        return;
    }
    case Landing::Ticks: {
        unsigned char *into = col.fixedEnd(room);
        const unsigned char *raw = b.staging.get();
        for (qsizetype i = 0; i < n; ++i) {
            if (isNull(i))
                continue;
            if (ind[i] != ticksBytes)
                throw DataError(QStringLiteral("%1: a value of field '%2' did not arrive as a date-time").arg(ctx.owner, ctx.fieldName(b)));
            qint32 day = 0;
            quint32 ticks = 0;
            std::memcpy(&day, raw + i * ticksBytes, sizeof day);
            std::memcpy(&ticks, raw + i * ticksBytes + sizeof day, sizeof ticks);
            if (day < firstDatetimeDay || day > lastDatetimeDay)
                yearFailed(ctx, b, QDate(1900, 1, 1).addDays(day).year());
            // else shown as a time of the following day, a value the server never held
            if (ticks >= ticksPerDay)
                timeOfDayFailed(ctx, b, ticks);
            // Milliseconds rounded from the ticks as the driver gives them in its date-time parts.
            const quint32 second = ticks / ticksPerSecond, msec = (ticks % ticksPerSecond * 1000 + ticksPerSecond / 2) / ticksPerSecond;
            const double days = daysFromParts(day + daysBefore1900, 0, 0, int(second), msec);
            std::memcpy(into + size_t(i) * sizeof days, &days, sizeof days);
        }
        col.commitFixed(n, isNull);
        return;
    }
    case Landing::Text: {
        const SQLLEN capacity = b.elementBytes - 2;
        col.appendTextBlock(reinterpret_cast<const char16_t *>(b.staging.get()), b.elementBytes / 2, n, [&](qsizetype i) {
            if (ind[i] == SQL_NULL_DATA)
                return qsizetype(-1);
            if (ind[i] == SQL_NO_TOTAL || ind[i] > capacity) {
                if (b.mayOutgrow)
                    throw LongerThanBound{};
                throw DataError(QStringLiteral("%1: a value of field '%2' is longer than the %3 characters its column declares")
                                    .arg(ctx.owner, ctx.fieldName(b)).arg(capacity / 2));
            }
            return qsizetype(ind[i] / 2);
        });
        return;
    }
    case Landing::Pieces:
        return;
    }
}

// Reads one long text value whole, in pieces.
void takePieces(const odbc::Statement &stmt, const Binding &b, Column &col)
{
    std::u16string value;
    char16_t chunk[8192];
    for (;;) {
        SQLLEN ind = 0;
        const SQLRETURN rc = SQLGetData(stmt.handle(), b.column, SQL_C_WCHAR, chunk, sizeof(chunk), &ind);
        if (rc == SQL_NO_DATA)
            break;
        stmt.check(rc, "A long value could not be read");
        if (ind == SQL_NULL_DATA) {
            col.appendNull();
            return;
        }
        const qsizetype got = (ind == SQL_NO_TOTAL || ind >= SQLLEN(sizeof(chunk))) ? qsizetype(std::size(chunk) - 1) : ind / 2;
        value.append(chunk, size_t(got));
        if (rc == SQL_SUCCESS)
            break;
    }
    col.appendText(value.data(), qsizetype(value.size()));
}

// Fetches the result's rows into table; counted grows by the rows reported to work. Throws LongerThanBound when a
// long text value is longer than its bound array holds.
void fetchRowsInto(const odbc::Statement &stmt, const std::vector<Described> &cols, const std::vector<int> &map,
                   ResultTable &table, const QString &owner, LinkWork &work, LongText longText, long long &counted)
{
    std::vector<Binding> bindings(map.size());
    bool anyPieces = false;
    for (size_t f = 0; f < map.size(); ++f) {
        const Described &d = cols[size_t(map[f])];
        anyPieces = anyPieces || (longText == LongText::Pieces && table.fields[f].type != FieldType::BCD
                                  && isTextType(d.sqlType) && isLong(d));
    }
    // Values read in pieces cannot come from row arrays: such results come a row at a time.
    const SQLULEN arraySize = anyPieces ? 1 : rowArraySize;
    SQLULEN fetched = 0, asked = 1;
    stmt.check(SQLSetStmtAttr(stmt.handle(), SQL_ATTR_ROW_BIND_TYPE, SQL_BIND_BY_COLUMN, 0), "Row binding refused");
    stmt.check(SQLSetStmtAttr(stmt.handle(), SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0), "Row arrays refused");
    for (size_t f = 0; f < map.size(); ++f) {
        Binding &b = bindings[f];
        b.field = int(f);
        b.column = SQLUSMALLINT(map[f] + 1);
        prepareBinding(b, table.fields[f].type, cols[size_t(map[f])], arraySize, longText);
        bindStaging(stmt, b);
    }
    // Pieces are read in column order, after the bound columns have arrived.
    std::vector<const Binding *> pieces;
    for (const Binding &b : bindings)
        if (b.landing == Landing::Pieces)
            pieces.push_back(&b);
    std::sort(pieces.begin(), pieces.end(), [](const Binding *a, const Binding *b) { return a->column < b->column; });

    const FetchContext ctx{owner, table.fields};
    for (;;) {
        // Each fetch fills at most the rest of the columns' current chunk, in place.
        qsizetype room = Column::chunkRows - table.rowCount() % Column::chunkRows;
        for (Binding &b : bindings) {
            if (b.landing != Landing::Direct)
                continue;
            Column &col = table.columns[size_t(b.field)];
            unsigned char *end = col.fixedEnd(room);
            stmt.check(SQLBindCol(stmt.handle(), b.column, b.cType, end, SQLLEN(col.width()), b.indicators.data()),
                       "A result column could not be bound");
        }
        const SQLULEN rows = qMin(arraySize, SQLULEN(room));
        if (rows != asked)
            stmt.check(SQLSetStmtAttr(stmt.handle(), SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(asked = rows), 0),
                       "Row arrays refused");
        const SQLRETURN rc = SQLFetch(stmt.handle());
        if (rc == SQL_NO_DATA)
            break;
        stmt.checkNoError(rc, "Rows could not be fetched");
        for (const Binding &b : bindings)
            take(ctx, b, table.columns[size_t(b.field)], qsizetype(fetched));
        for (const Binding *b : pieces)
            takePieces(stmt, *b, table.columns[size_t(b->field)]);
        work.addRows(qsizetype(fetched));
        counted += qsizetype(fetched);
        work.cancelPoint(stmt.handle());
    }
    for (Column &col : table.columns)
        col.finishFetch();
    SQLFreeStmt(stmt.handle(), SQL_UNBIND);
    SQLSetStmtAttr(stmt.handle(), SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(1), 0);
    SQLSetStmtAttr(stmt.handle(), SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
}

// Clears the statement that a cancel may reach before the handle is freed.
class Running {
public:
    Running(LinkWork &work, const odbc::Statement &stmt) : m_work(work) { work.setRunning(stmt.handle()); }
    ~Running() { m_work.setRunning(nullptr); }
    Running(const Running &) = delete;
    Running &operator=(const Running &) = delete;

private:
    LinkWork &m_work;
};

struct Run {
    const sql::PositionalStatement &positional;
    const ParamList &params;
    const FieldDefs &declared;
    bool fetchRows;
    const QString &owner;
};

std::optional<ResultTable> runOnce(SQLHDBC dbc, LinkWork &work, const Run &run, LongText longText, long long &counted)
{
    const auto &[positional, params, declared, fetchRows, owner] = run;
    odbc::Statement stmt(dbc);
    std::vector<BoundParam> bound;
    bindParams(stmt, params, positional.markers, owner, bound);

    const Running running(work, stmt);
    SQLRETURN rc = SQLExecDirectW(stmt.handle(), const_cast<SQLWCHAR *>(odbc::wide(positional.text)),
                                  SQLINTEGER(positional.text.size()));
    work.cancelPoint(stmt.handle());
    // A first statement that affects no rows may answer "no data" while the batch's results are still to come.
    if (rc == SQL_NO_DATA)
        rc = SQLMoreResults(stmt.handle());
    // The batch's last result with columns wins; earlier ones are dropped unread.
    std::optional<ResultTable> last;
    std::optional<QString> mismatch;
    while (rc != SQL_NO_DATA) {
        stmt.checkNoError(rc, "The statement failed");
        SQLSMALLINT count = 0;
        stmt.check(SQLNumResultCols(stmt.handle(), &count), "The result could not be described");
        if (count > 0) {
            const std::vector<Described> cols = describe(stmt, count);
            ResultTable candidate;
            if (declared.empty()) {
                for (const Described &d : cols)
                    candidate.fields.push_back(derivedField(d));
            } else {
                candidate.fields = declared;
            }
            candidate.clearRows();
            mismatch.reset();
            const std::vector<int> map = mapFields(candidate.fields, cols, owner, mismatch);
            if (!mismatch && fetchRows)
                fetchRowsInto(stmt, cols, map, candidate, owner, work, longText, counted);
            last = std::move(candidate);
        }
        rc = SQLMoreResults(stmt.handle());
    }
    if (mismatch)
        throw DataError(*mismatch);
    return last;
}

// Runs on the connection's thread with copies of everything it reads: when the operator gives up waiting,
// the asker's objects may be gone before it ends.
std::optional<ResultTable> runStatement(SQLHDBC dbc, LinkWork &work, const Run &run)
{
    long long counted = 0;
    try {
        return runOnce(dbc, work, run, LongText::Bound, counted);
    } catch (const LongerThanBound &) {
        // The rest of that value is gone with the row array: the statement runs again, its long text read whole.
        work.addRows(-counted);
        return runOnce(dbc, work, run, LongText::Pieces, counted);
    }
}

} // namespace

void executeInto(Connection &connection, const QString &statement, const ParamList &params, ResultTable &table,
                 bool fetchRows, const QString &owner)
{
    if (!connection.isConnected())
        throw DataError(QStringLiteral("%1: the connection is not open").arg(owner));
    auto positional = std::make_shared<const sql::PositionalStatement>(sql::toPositional(statement, false));
    auto result = std::make_shared<std::optional<ResultTable>>();
    connection.run([positional, params, declared = table.fields, fetchRows, owner, result](SQLHDBC &dbc, LinkWork &work) {
        *result = runStatement(dbc, work, {*positional, params, declared, fetchRows, owner});
    });
    std::optional<ResultTable> &last = *result;
    if (!last)
        throw DataError(QStringLiteral("%1: the statement returned no result set").arg(owner));
    if (table.fields.empty() || table.rowCount() == 0)
        table = std::move(*last);
    else
        table.append(*last);
}

} // namespace brevio
