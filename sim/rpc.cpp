/*
 * Decodes RPC requests. parseRpc skips ALL_HEADERS when asked, reads the procedure's id or
 * lower-cased name, then reads each parameter's name, output flag and value through readValue.
 * readValue dispatches on the wire type to helpers that read from the shared Reader, whose
 * position advances with every read. A NULL becomes a null QVariant whose metatype names the kind
 * of value it stands for. declaredTypes splits a declaration list into its type texts.
 */
#include "sim/rpc.h"
#include "config/cp1252.h"
#include "sim/decimaltext.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cmath>

namespace brevio::sim {

namespace {
// Wire type codes that clients put in parameters.
enum : uint8_t {
    Int1 = 0x30, Bit = 0x32, Int2 = 0x34, Int4 = 0x38, DateTim4 = 0x3A, Flt4 = 0x3B, Money = 0x3C, DateTime = 0x3D,
    Flt8 = 0x3E, Money4 = 0x7A, Int8 = 0x7F, Guid = 0x24, IntN = 0x26, DateN = 0x28, TimeN = 0x29, DateTime2N = 0x2A,
    DateTimeOffsetN = 0x2B, BitN = 0x68, DecimalN = 0x6A, NumericN = 0x6C, FltN = 0x6D, MoneyN = 0x6E,
    DateTimN = 0x6F, Text = 0x23, Image = 0x22, NText = 0x63, BigVarBin = 0xA5, BigVarChr = 0xA7, BigBinary = 0xAD,
    BigChar = 0xAF, NVarChar = 0xE7, NChar = 0xEF,
};

QVariant nullOf(QMetaType::Type t) { return QVariant(QMetaType(t)); }

QVariant intValue(Reader &r, int len)
{
    switch (len) {
    // Only one-byte integers are unsigned; two- and four-byte values are sign-extended through
    // their signed type.
    case 1: return int(r.u8());
    case 2: return int(int16_t(r.u16()));
    case 4: return int(int32_t(r.u32()));
    case 8: return qlonglong(r.u64());
    default: throw ProtocolError("bad integer length");
    }
}

QVariant floatValue(Reader &r, int len)
{
    if (len == 4) { const uint32_t b = r.u32(); float f; std::memcpy(&f, &b, 4); return double(f); }
    if (len == 8) { const uint64_t b = r.u64(); double d; std::memcpy(&d, &b, 8); return d; }
    throw ProtocolError("bad float length");
}

QVariant moneyValue(Reader &r, int len)
{
    // Money is scaled by 10,000. The 8-byte form sends its high 32 bits first, so hi 0 and lo
    // 25000 give 2.5.
    if (len == 4) return int32_t(r.u32()) / 10000.0;
    if (len != 8) throw ProtocolError("bad money length");
    const uint64_t hi = r.u32();
    const uint64_t lo = r.u32();
    return double(int64_t((hi << 32) | lo)) / 10000.0;
}

QDateTime wallClock(QDate date, qint64 msecs) { return QDateTime(date, QTime(0, 0), Qt::UTC).addMSecs(msecs); }

QVariant dateTimeValue(Reader &r, int len)
{
    if (len == 8) {
        // Days count from 1900-01-01 and ticks are 1/300 s, so ticks / 0.3 is milliseconds: 300
        // ticks give 1000 ms.
        const auto days = int32_t(r.u32());
        const uint32_t ticks = r.u32();
        return wallClock(QDate(1900, 1, 1).addDays(days), std::llround(ticks / 0.3));
    }
    if (len == 4) {
        const uint16_t days = r.u16();
        const uint16_t minutes = r.u16();
        return wallClock(QDate(1900, 1, 1).addDays(days), qint64(minutes) * 60000);
    }
    throw ProtocolError("bad datetime length");
}

qint64 timeMsecs(Reader &r, int scale)
{
    // The count takes 3, 4 or 5 little-endian bytes depending on scale, and perMs is how many
    // units make a millisecond. Scale 7 gives 10^4, so 12345678 units round to 1235 ms; scale 0
    // gives 1/1000, so 5 units are 5000 ms.
    const int len = scale <= 2 ? 3 : scale <= 4 ? 4 : 5;
    uint64_t units = 0;
    for (int i = 0; i < len; ++i) units |= uint64_t(r.u8()) << (8 * i);
    double perMs = 1.0;
    for (int i = 3; i < scale; ++i) perMs *= 10;
    for (int i = scale; i < 3; ++i) perMs /= 10;
    return std::llround(double(units) / perMs);
}

QDate dateOf(Reader &r)
{
    uint32_t days = 0;
    for (int i = 0; i < 3; ++i) days |= uint32_t(r.u8()) << (8 * i); // one read after the other, in order
    return QDate(1, 1, 1).addDays(days);
}

// The exact text, all 38 digits of a decimal kept: through a double, digits past the 15th would be rounded.
QVariant decimalValue(Reader &r, int len, int scale)
{
    const bool positive = r.u8() == 1;
    unsigned __int128 v = 0;
    // The magnitude is the len - 1 little-endian bytes after the sign byte. Sixteen bytes at most
    // fill 128 bits, and a value with the top bit set would not fit the signed type.
    for (int i = 0; i < len - 1; ++i) v |= static_cast<unsigned __int128>(r.u8()) << (8 * i);
    if (v >= static_cast<unsigned __int128>(1) << 127) throw ProtocolError("decimal beyond 128 bits");
    const auto units = static_cast<__int128>(v);
    return decimalText(positive ? units : -units, scale);
}

QVariant textBytes(const QByteArray &b, bool wide)
{
    if (!wide) return cp1252::decode(b);
    if (b.size() % 2) throw ProtocolError("odd UTF-16 length");
    QString s(b.size() / 2, Qt::Uninitialized);
    std::memcpy(s.data(), b.constData(), size_t(b.size()));
    return s;
}

// Partially length-prefixed data: total length, then chunks ended by an empty one.
std::optional<QByteArray> readPlp(Reader &r)
{
    // A total of all ones marks NULL. Otherwise chunks are appended until an empty one, with 64
    // MiB as the ceiling.
    const uint64_t total = r.u64();
    if (total == ~0ULL) return std::nullopt;
    QByteArray data;
    for (uint32_t chunk = r.u32(); chunk != 0; chunk = r.u32()) {
        data += r.bytes(chunk);
        if (uint64_t(data.size()) > 64u * 1024 * 1024) throw ProtocolError("PLP value too long");
    }
    return data;
}

QVariant readValue(Reader &r)
{
    const uint8_t type = r.u8();
    switch (type) {
    case Int1: return intValue(r, 1);
    case Int2: return intValue(r, 2);
    case Int4: return intValue(r, 4);
    case Int8: return intValue(r, 8);
    case Bit: return bool(r.u8());
    case Flt4: return floatValue(r, 4);
    case Flt8: return floatValue(r, 8);
    case Money4: return moneyValue(r, 4);
    case Money: return moneyValue(r, 8);
    case DateTim4: return dateTimeValue(r, 4);
    case DateTime: return dateTimeValue(r, 8);
    case IntN: case BitN: case FltN: case MoneyN: case DateTimN: case Guid: {
        // Nullable types send a maximum length before the actual one, and an actual length of 0 is
        // NULL. IntN with length 8 is read as qlonglong, and any other length as int.
        r.u8(); // maximum length
        const int len = r.u8();
        const QMetaType::Type meta = type == IntN ? (len == 8 ? QMetaType::LongLong : QMetaType::Int)
            : type == BitN ? QMetaType::Bool : type == DateTimN ? QMetaType::QDateTime
            : type == Guid ? QMetaType::QByteArray : QMetaType::Double;
        if (len == 0) return nullOf(meta);
        switch (type) {
        case IntN: return intValue(r, len);
        case BitN: return bool(r.bytes(len).at(0));
        case FltN: return floatValue(r, len);
        case MoneyN: return moneyValue(r, len);
        case DateTimN: return dateTimeValue(r, len);
        default: return r.bytes(len);
        }
    }
    case DecimalN: case NumericN: {
        // Skips the maximum length and the precision. The actual length includes the sign byte, so
        // 17 is the largest.
        r.u8(); r.u8();
        const int scale = r.u8();
        if (scale > 38) throw ProtocolError("bad decimal scale");
        const int len = r.u8();
        if (len == 0) return nullOf(QMetaType::QString);
        if (len > 17) throw ProtocolError("bad decimal length");
        return decimalValue(r, len, scale);
    }
    case DateN: {
        const int len = r.u8();
        if (len == 0) return nullOf(QMetaType::QDateTime);
        return wallClock(dateOf(r), 0);
    }
    case TimeN: case DateTime2N: case DateTimeOffsetN: {
        const int scale = r.u8();
        if (scale > 7) throw ProtocolError("bad time scale");
        const int len = r.u8();
        if (len == 0) return nullOf(QMetaType::QDateTime);
        const qint64 ms = timeMsecs(r, scale);
        const QDate date = type == TimeN ? QDate(1900, 1, 1) : dateOf(r);
        // The offset's two bytes are read past and take no part in the result.
        if (type == DateTimeOffsetN) r.u16();
        return wallClock(date, ms);
    }
    case BigVarChr: case BigChar: case NVarChar: case NChar: case BigVarBin: case BigBinary: {
        const uint16_t max = r.u16();
        const bool binary = type == BigVarBin || type == BigBinary;
        if (!binary) r.skip(5); // collation
        const bool wide = type == NVarChar || type == NChar;
        const QMetaType::Type meta = binary ? QMetaType::QByteArray : QMetaType::QString;
        std::optional<QByteArray> data;
        // A maximum of 0xFFFF marks partially length-prefixed data; otherwise a two-byte length
        // follows, with 0xFFFF meaning NULL.
        if (max == 0xFFFF) {
            data = readPlp(r);
        } else {
            const uint16_t len = r.u16();
            if (len != 0xFFFF) data = r.bytes(len);
        }
        if (!data) return nullOf(meta);
        return binary ? QVariant(*data) : textBytes(*data, wide);
    }
    case Text: case NText: case Image: {
        // Skips the four-byte maximum length, and the collation for text types, before the actual
        // length, where all ones is NULL.
        r.u32();
        if (type != Image) r.skip(5);
        const uint32_t len = r.u32();
        const QMetaType::Type meta = type == Image ? QMetaType::QByteArray : QMetaType::QString;
        if (len == 0xFFFFFFFF) return nullOf(meta);
        const QByteArray data = r.bytes(qsizetype(len));
        return type == Image ? QVariant(data) : textBytes(data, type == NText);
    }
    default:
        throw ProtocolError("unsupported parameter type");
    }
}
} // namespace

void skipAllHeaders(Reader &r)
{
    const uint32_t total = r.u32();
    // The total counts its own four bytes, so anything under 4 is rejected.
    if (total < 4) throw ProtocolError("bad ALL_HEADERS length");
    r.skip(qsizetype(total) - 4);
}

RpcRequest parseRpc(const QByteArray &payload, bool allHeaders)
{
    Reader r(payload);
    if (allHeaders) skipAllHeaders(r);
    RpcRequest request;
    const uint16_t nameLength = r.u16();
    // A name length of 0xFFFF means a numeric procedure id follows instead of a name.
    if (nameLength == 0xFFFF) request.procId = r.u16();
    else request.procName = r.utf16(nameLength).toLower();
    r.u16(); // option flags
    while (!r.atEnd()) {
        // A parameter starts with its name's length in characters; the status byte after the name
        // holds the output flag in its low bit.
        const uint8_t first = r.u8();
        if (first == 0xFF || first == 0x80) break; // next batched RPC: one call per request is what clients send
        RpcParam p;
        p.name = r.utf16(first);
        p.output = r.u8() & 0x01;
        p.value = readValue(r);
        request.params.push_back(std::move(p));
    }
    return request;
}

QStringList declaredTypes(const QString &declarations)
{
    QStringList types;
    int depth = 0;
    qsizetype start = 0;
    // Matches one top-level piece and captures the type between the parameter name and an optional
    // OUTPUT or OUT. A piece that does not match still adds an empty string, so later types keep
    // their positions.
    auto take = [&](qsizetype end) {
        static const QRegularExpression decl(QStringLiteral("^\\s*@\\w+\\s+(.*?)(\\s+(output|out))?\\s*$"),
                                             QRegularExpression::CaseInsensitiveOption);
        const auto m = decl.match(declarations.mid(start, end - start));
        types << (m.hasMatch() ? m.captured(1) : QString());
    };
    for (qsizetype i = 0; i < declarations.size(); ++i) {
        const QChar c = declarations.at(i);
        // Commas count only outside parentheses, so "@P1 DECIMAL(10,2),@P2 INT OUTPUT" yields
        // DECIMAL(10,2) and INT.
        if (c == QLatin1Char('(')) ++depth;
        else if (c == QLatin1Char(')')) --depth;
        else if (c == QLatin1Char(',') && depth == 0) { take(i); start = i + 1; }
    }
    // A blank list gives no types rather than one empty type.
    if (!declarations.trimmed().isEmpty()) take(declarations.size());
    return types;
}

} // namespace brevio::sim
