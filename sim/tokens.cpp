/*
 * Encodes reply tokens into the byte buffer inherited from Writer: login acknowledgement,
 * environment changes, error and info messages, DONE and return tokens, column metadata and rows.
 * Rows convert each Cell (null, 64-bit integer, double or text) into its column's declared type. A
 * cell that cannot be converted or does not fit throws SqlError with the number and text SQL
 * Server uses. done records where its status word lies, clearLastMore clears the More bit there,
 * and flushFull shifts that position as the stream callback removes sent bytes from the front of
 * the buffer.
 */
#include "sim/tokens.h"
#include "config/cp1252.h"
#include "sim/decimaltext.h"
#include "sim/functions.h"

#include <QDateTime>
#include <cmath>

namespace brevio::sim {

namespace {
const QByteArray collation = QByteArray::fromHex("0904D00034"); // SQL_Latin1_General_CP1_CI_AS
const QString serverName = QStringLiteral("BREVIO-CENTRE-SIM");

// Error 245 quotes the value that failed and the type it was meant for.
SqlError conversionFailed(const QString &value, const char *type)
{
    return {245, QStringLiteral("Conversion failed when converting the varchar value '%1' to data type %2.")
                     .arg(value, QLatin1String(type))};
}

SqlError overflow(const char *type)
{
    return {8115, QStringLiteral("Arithmetic overflow error converting expression to data type %1.").arg(QLatin1String(type))};
}

qint64 toInteger(const Cell &cell, const char *type)
{
    if (const auto *i = std::get_if<qint64>(&cell)) return *i;
    if (const auto *d = std::get_if<double>(&cell)) {
        // Beyond 64 bits the conversion itself would be undefined; such a value overflows any integer column.
        const double whole = std::trunc(*d);
        // Writing the test in negated form also sends NaN to overflow, since every comparison with
        // NaN is false.
        if (!(whole >= -0x1p63 && whole < 0x1p63)) throw overflow(type);
        return qint64(whole);
    }
    const QString text = std::get<QString>(cell);
    bool ok = false;
    // Text is trimmed and must then be a whole integer: " 42 " gives 42, while "4.5" or "x" throws
    // error 245.
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok) throw conversionFailed(text, type);
    return v;
}

double toDouble(const Cell &cell)
{
    if (const auto *i = std::get_if<qint64>(&cell)) return double(*i);
    if (const auto *d = std::get_if<double>(&cell)) return *d;
    bool ok = false;
    // Text that does not parse as a number after trimming throws error 8114.
    const double v = std::get<QString>(cell).trimmed().toDouble(&ok);
    if (!ok) throw SqlError{8114, QStringLiteral("Error converting data type varchar to float.")};
    return v;
}

QString toText(const Cell &cell)
{
    if (const auto *i = std::get_if<qint64>(&cell)) return QString::number(*i);
    // Doubles keep 15 significant digits, so 0.1 reads back as 0.1 and not as its longer binary
    // expansion.
    if (const auto *d = std::get_if<double>(&cell)) return QString::number(*d, 'g', 15);
    return std::get<QString>(cell);
}

__int128 powerOfTen(int n)
{
    __int128 v = 1;
    for (int i = 0; i < n; ++i) v *= 10;
    return v;
}
// No decimal holds 38 digits' worth; reading stops there, before 128 bits could overflow.
const __int128 maxUnscaled = powerOfTen(38);

// The bytes of a decimal value, sign byte included: precision 1-9 takes 5, 10-19 takes 9, 20-28
// takes 13 and anything larger takes 17.
int decimalLength(int precision) { return precision <= 9 ? 5 : precision <= 19 ? 9 : precision <= 28 ? 13 : 17; }

// The unscaled integer of a decimal(p, s) value; text is read exactly, and it and REAL are rounded half away from
// zero past the scale, as SQL Server converts them.
__int128 unscaled(const Cell &cell, int scale)
{
    const __int128 factor = powerOfTen(scale);
    if (const auto *i = std::get_if<qint64>(&cell)) {
        // The bound is checked before multiplying, so the product stays below 10^38; with scale 2,
        // 123 becomes 12300.
        if (*i <= -maxUnscaled / factor || *i >= maxUnscaled / factor) throw overflow("numeric");
        return __int128(*i) * factor;
    }
    if (const auto *d = std::get_if<double>(&cell)) {
        // std::round rounds halves away from zero, so 2.5 at scale 0 gives 3 and -2.5 gives -3; a
        // NaN fails the check below as well.
        const double scaled = std::round(*d * double(factor));
        if (!(std::fabs(scaled) < 1e38)) throw overflow("numeric"); // past decimal(38), and past 128 bits
        return __int128(scaled);
    }
    // Text goes to decimalUnits at the column's scale, and its two failure outcomes become errors
    // 8114 and 8115.
    const DecimalUnits read = decimalUnits(std::get<QString>(cell), scale);
    if (read.outcome == DecimalUnits::NotANumber)
        throw SqlError{8114, QStringLiteral("Error converting data type varchar to numeric.")};
    if (read.outcome == DecimalUnits::BeyondEveryDecimal) throw overflow("numeric");
    return read.units;
}

QDateTime toDateTime(const Cell &cell) { return sqlServerDateTime(toText(cell)); }

// A size of 0 marks a max column, declared with length 0xFFFF and sent as PLP data.
bool isMax(const Column &c) { return c.size == 0; }

// SQL Server cuts a message longer than 2,047 characters to its first 2,044 and an ellipsis, which also keeps
// the token's 16-bit lengths from wrapping.
QString messageText(const QString &text)
{
    constexpr qsizetype longest = 2047, kept = 2044;
    if (text.size() <= longest) return text;
    // If the last kept character would be the first half of a surrogate pair, the cut moves back
    // one so no half pair is sent.
    const qsizetype cut = text.at(kept - 1).isHighSurrogate() ? kept - 1 : kept;
    return text.left(cut) + QStringLiteral("...");
}
} // namespace

void TokenWriter::envChange(uint8_t type, const QString &newValue, const QString &oldValue)
{
    u8(0xE3);
    withLength16([&] { u8(type); bVarchar(newValue); bVarchar(oldValue); });
}

void TokenWriter::envChangeCollation()
{
    u8(0xE3);
    // Type 7 carries the collation bytes behind a length byte, followed by a zero length for the
    // old value.
    withLength16([&] { u8(7); u8(uint8_t(collation.size())); bytes(collation); u8(0); });
}

void TokenWriter::message(bool isError, int number, int state, int severity, const QString &text, const QString &procedure)
{
    // Token 0xAA marks an error and 0xAB an informational message; both share the layout below.
    u8(isError ? 0xAA : 0xAB);
    withLength16([&] {
        u32(uint32_t(number));
        u8(uint8_t(state));
        u8(uint8_t(severity));
        usVarchar(messageText(text));
        bVarchar(serverName);
        bVarchar(procedure);
        // The last field is the line number, always 1 here.
        u32(1);
    });
}

void TokenWriter::loginAck(uint32_t tdsVersion)
{
    u8(0xAD);
    withLength16([&] {
        u8(1);
        // The version is written byte by byte, high byte first.
        u8(tdsVersion >> 24); u8(tdsVersion >> 16); u8(tdsVersion >> 8); u8(tdsVersion);
        bVarchar(QStringLiteral("brevio-centre-sim"));
        u8(16); u8(0); u8(0); u8(1);
    });
}

void TokenWriter::done(uint8_t token, uint16_t status, uint64_t rowCount)
{
    u8(token);
    // The status position is kept so clearLastMore can find this DONE's status later, even after
    // more tokens follow.
    lastDoneStatus = buf.size();
    u16(status);
    // The command word is nonzero only when Count is set.
    u16(status & done::Count ? 0xC1 : 0);
    u64(rowCount);
}

void TokenWriter::clearLastMore()
{
    // Only the byte at the recorded position is masked, and it holds the More bit; when no DONE is
    // recorded, or the last one was already sent, nothing changes.
    if (lastDoneStatus >= 0)
        buf[lastDoneStatus] = char(buf[lastDoneStatus] & ~done::More);
}

bool TokenWriter::flushFull()
{
    // Nothing is sent when there is no stream callback, or while the buffer holds no more than one
    // packet's payload.
    if (!stream || buf.size() <= packetPayload) return false;
    const qsizetype before = buf.size();
    stream(buf);
    // With 10,000 bytes before and 1,824 after, 8,176 were removed: a status at 9,000 moves to
    // 824, and one at 100 falls below zero and is forgotten.
    lastDoneStatus -= before - buf.size(); // a DONE already sent is no longer the reply's last
    if (lastDoneStatus < 0) lastDoneStatus = -1;
    return true;
}

void TokenWriter::returnStatus(int32_t status)
{
    u8(0x79);
    u32(uint32_t(status));
}

void TokenWriter::returnValueInt(uint16_t ordinal, const QString &name, int32_t value)
{
    // The fields are the ordinal, the parameter name, a status byte of 1, zero user type and
    // flags, an int type of length 4, and then the value behind its length byte.
    u8(0xAC);
    u16(ordinal);
    bVarchar(name);
    u8(1);
    u32(0);
    u16(0);
    u8(0x26); u8(4);
    u8(4); u32(uint32_t(value));
}

void TokenWriter::typeInfo(const Column &c)
{
    switch (c.type) {
    case SqlType::Int: u8(0x26); u8(4); break;
    case SqlType::SmallInt: u8(0x26); u8(2); break;
    case SqlType::Bit: u8(0x68); u8(1); break;
    case SqlType::Real: u8(0x6D); u8(4); break;
    case SqlType::Float: u8(0x6D); u8(8); break;
    // A decimal declares its byte length from decimalLength, then its precision and scale.
    case SqlType::Decimal: u8(0x6A); u8(uint8_t(decimalLength(c.precision))); u8(uint8_t(c.precision)); u8(uint8_t(c.scale)); break;
    case SqlType::DateTime: u8(0x6F); u8(8); break;
    case SqlType::VarChar: u8(0xA7); u16(isMax(c) ? 0xFFFF : uint16_t(c.size)); bytes(collation); break;
    // NVarChar declares its size in bytes, two per character, so nvarchar(50) declares 100; a max
    // column declares 0xFFFF instead.
    case SqlType::NVarChar: u8(0xE7); u16(isMax(c) ? 0xFFFF : uint16_t(2 * c.size)); bytes(collation); break;
    case SqlType::Text: u8(0x23); u32(0x7FFFFFFF); bytes(collation); break;
    case SqlType::NText: u8(0x63); u32(0x7FFFFFFE); bytes(collation); break;
    }
}

void TokenWriter::colMetadata(const std::vector<Column> &columns)
{
    u8(0x81);
    u16(uint16_t(columns.size()));
    for (const Column &c : columns) {
        u32(0);
        u16(0x0001); // nullable
        typeInfo(c);
        // Text and NText columns also carry a table name, here one part named T.
        if (c.type == SqlType::Text || c.type == SqlType::NText) {
            u8(1);
            usVarchar(QStringLiteral("T"));
        }
        bVarchar(c.name);
    }
}

void TokenWriter::value(const Column &c, const Cell &cell)
{
    const bool null = std::holds_alternative<std::monostate>(cell);
    const bool text = c.type == SqlType::VarChar || c.type == SqlType::NVarChar;
    if (null) {
        // A null in a max text column sends the all-ones 64-bit length, in a sized text column the
        // 16-bit 0xFFFF, and in every other type a single zero length byte.
        if (text && isMax(c)) u64(~0ULL);
        else if (text) u16(0xFFFF);
        else u8(0);
        return;
    }
    switch (c.type) {
    case SqlType::Int: {
        const qint64 v = toInteger(cell, "int");
        // The 64-bit value is range-checked against the column, so 3,000,000,000 overflows an int.
        if (v < INT32_MIN || v > INT32_MAX) throw overflow("int");
        u8(4); u32(uint32_t(v));
        break;
    }
    case SqlType::SmallInt: {
        const qint64 v = toInteger(cell, "smallint");
        if (v < INT16_MIN || v > INT16_MAX) throw overflow("smallint");
        u8(2); u16(uint16_t(v));
        break;
    }
    case SqlType::Bit: {
        const auto *d = std::get_if<double>(&cell);
        // A double is tested directly, so 0.5 gives 1; through toInteger it would truncate to 0.
        u8(1); u8(d ? *d != 0 : toInteger(cell, "bit") != 0);
        break;
    }
    // Real narrows the double to float and sends its IEEE bits.
    case SqlType::Real: { const float f = float(toDouble(cell)); uint32_t b; std::memcpy(&b, &f, 4); u8(4); u32(b); break; }
    case SqlType::Float: { const double d = toDouble(cell); uint64_t b; std::memcpy(&b, &d, 8); u8(8); u64(b); break; }
    case SqlType::Decimal: {
        const int len = decimalLength(c.precision);
        __int128 v = unscaled(cell, c.scale);
        // The unscaled value may have at most precision digits: for decimal(5,2), 123.45 gives
        // 12345, which is below 10^5 and goes out as length 5, sign 1, then bytes 0x39 0x30 0 0.
        if (v <= -powerOfTen(c.precision) || v >= powerOfTen(c.precision)) throw overflow("numeric");
        u8(uint8_t(len));
        // The sign byte is 1 for zero and positive values, and the magnitude follows least
        // significant byte first.
        u8(v >= 0 ? 1 : 0);
        if (v < 0) v = -v;
        for (int i = 0; i < len - 1; ++i) { u8(uint8_t(v & 0xFF)); v >>= 8; }
        if (v != 0) throw overflow("numeric");
        break;
    }
    case SqlType::DateTime: {
        const QDateTime dt = toDateTime(cell);
        // Days count from 1900-01-01 and are negative before it; the time is in 1/300-second
        // ticks, so 12:00:00 is 43,200,000 ms and gives 12,960,000 ticks.
        qint64 days = QDate(1900, 1, 1).daysTo(dt.date());
        qint64 ticks = std::llround(dt.time().msecsSinceStartOfDay() * 0.3);
        // Rounding can reach a full day: 23:59:59.999 gives 25,920,000 ticks, which rolls over to
        // midnight of the next day.
        if (ticks >= 300LL * 86400) { ++days; ticks = 0; }
        u8(8); u32(uint32_t(int32_t(days))); u32(uint32_t(ticks));
        break;
    }
    case SqlType::VarChar:
    case SqlType::NVarChar: {
        const QString s = toText(cell);
        // VarChar text is encoded as code page 1252, and NVarChar as UTF-16 code units of two
        // bytes each.
        const QByteArray data = c.type == SqlType::VarChar ? cp1252::encode(s)
            : QByteArray(reinterpret_cast<const char *>(s.utf16()), s.size() * 2);
        if (isMax(c)) {
            // Max columns use PLP: the total length, then one chunk with its own length when there
            // is any data, then a zero-length chunk that ends the value.
            u64(uint64_t(data.size()));
            if (!data.isEmpty()) { u32(uint32_t(data.size())); bytes(data); }
            u32(0);
        } else {
            // 0xFFFF is the null marker, so 0xFFFE bytes is the most a sized value can send; the
            // column's declared size is not compared here.
            if (data.size() > 0xFFFE) throw SqlError{8152, QStringLiteral("String or binary data would be truncated.")};
            u16(uint16_t(data.size()));
            bytes(data);
        }
        break;
    }
    case SqlType::Text:
    case SqlType::NText: {
        const QString s = toText(cell);
        const QByteArray data = c.type == SqlType::Text ? cp1252::encode(s)
            : QByteArray(reinterpret_cast<const char *>(s.utf16()), s.size() * 2);
        // Text values send a 16-byte text pointer and an 8-byte timestamp, both zero, before the
        // data's 4-byte length and its bytes.
        u8(16);
        bytes(QByteArray(16 + 8, '\0'));
        u32(uint32_t(data.size()));
        bytes(data);
        break;
    }
    }
}

void TokenWriter::row(const std::vector<Column> &columns, const std::vector<Cell> &cells)
{
    // The buffer's size before the row is kept so that a failed conversion can cut the partial row
    // away.
    const qsizetype at = buf.size();
    try {
        u8(0xD1);
        for (size_t i = 0; i < columns.size(); ++i)
            value(columns[i], cells[i]);
    } catch (const SqlError &) {
        buf.truncate(at); // a half-written row would corrupt the stream
        throw;
    }
}

} // namespace brevio::sim
