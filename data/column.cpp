/*
 * Stores one field's values for every row in chunks of chunkRows rows. Fixed-size values sit side
 * by side in a chunk, followed by its null bits. A text value is stored as its end offset into a
 * pool of growing pieces, and a second bit set marks values kept as UTF-16. A fetch writes through
 * fixedEnd and then commitFixed or appendText; finishFetch then drops an unused trailing chunk and
 * strips an all-null last chunk to its bits. Reads go through slot, textEnd and poolRead, and
 * setValue edits fixed values in place but rebuilds a text column.
 */
#include "data/column.h"
#include "data/dataerror.h"

#include <algorithm>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace brevio {

namespace {
// Text pool pieces grow from small (most result sets are small) to a size whose unused tail is negligible.
constexpr quint64 firstPiece = 4096, largestPiece = 65536;

// Copies characters one byte each while they fit one; returns how many it copied.
size_t narrowPrefix(const char16_t *from, size_t n, char *into)
{
    size_t i = 0;
#if defined(__SSE2__)
    // Loads eight UTF-16 units and stores their low bytes only when every high byte is zero;
    // otherwise it stores nothing, so the scalar loop below redoes those eight.
    const auto narrowEight = [from, into](size_t at) {
        const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + at));
        const __m128i high = _mm_and_si128(eight, _mm_set1_epi16(short(0xFF00)));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) != 0xFFFF)
            return false;
        _mm_storel_epi64(reinterpret_cast<__m128i *>(into + at), _mm_packus_epi16(eight, eight));
        return true;
    };
    while (i + 8 <= n && narrowEight(i))
        i += 8;
    // Covers a tail shorter than eight. With n = 13 the loop stops at i = 8, and this pass narrows
    // units 5..12, rewriting 5..7 with the same bytes.
    if (i < n && n >= 8 && i + 8 > n && narrowEight(n - 8)) // the last eight again, overlapping what is done
        return n;
#endif
    // Stops at the first unit of 0x100 or more, so the return is the length of the narrowed
    // prefix; callers compare it with n.
    for (; i < n && from[i] < 0x100; ++i)
        into[i] = char(from[i]);
    return i;
}

// BCD takes a 9-byte slot, the magnitude plus a sign byte. Text and Memo slots hold a quint32 end
// offset into the pool.
size_t widthOf(FieldType type)
{
    switch (type) {
    case FieldType::Integer: return sizeof(qint32);
    case FieldType::SmallInt: return sizeof(qint16);
    case FieldType::Single: return sizeof(float);
    case FieldType::Float:
    case FieldType::DateTime: return sizeof(double);
    case FieldType::BCD: return sizeof(quint64) + 1;
    case FieldType::Boolean: return sizeof(quint8);
    case FieldType::Text:
    case FieldType::Memo: return sizeof(quint32);
    }
    return 0;
}
} // namespace

const char *fieldTypeName(FieldType type)
{
    static const char *const names[] = {"String", "Integer", "SmallInt", "Single", "Float", "BCD", "DateTime", "Memo", "Boolean"};
    // Indexed by the enum's integer value, so the names must follow the order of FieldType.
    return names[int(type)];
}

Column::Column(FieldType type) : m_type(type), m_width(widthOf(type)) {}

const unsigned char *Column::slot(qsizetype row) const
{
    // What a compact chunk's values read as: every one of them null, and a null's slot holds zeros.
    alignas(16) static const unsigned char zeros[chunkRows * maxWidth] = {};
    const Chunk &c = chunk(row);
    // A compact chunk reads from a shared zero buffer sized for the widest slot. For example, row
    // 2050 with width 4 reads chunk 2 at offset 2 * 4 = 8.
    return (c.compact ? zeros : c.bytes.get()) + size_t(row % chunkRows) * width();
}

quint64 Column::textEnd(qsizetype row) const
{
    // Row -1 ends at 0, so row 0 starts at the pool's beginning.
    if (row < 0)
        return 0;
    const Chunk &c = chunk(row);
    // Every row of a compact chunk ends at textBase, so each of its values is empty.
    return c.compact ? c.textBase : fixedAt<quint32>(row);
}

Decimal Column::decimalAt(qsizetype row) const
{
    Decimal d;
    const unsigned char *s = slot(row);
    std::memcpy(&d.magnitude, s, sizeof d.magnitude);
    // The sign byte follows the magnitude, as packDecimal writes it.
    d.negative = s[sizeof d.magnitude] != 0;
    return d;
}

std::optional<double> Column::numberAt(qsizetype row) const
{
    if (isNull(row))
        return std::nullopt;
    switch (m_type) {
    case FieldType::Single: return double(fixedAt<float>(row));
    case FieldType::Float:
    case FieldType::DateTime: return fixedAt<double>(row);
    case FieldType::Integer: return double(fixedAt<qint32>(row));
    case FieldType::SmallInt: return double(fixedAt<qint16>(row));
    default: return std::nullopt;
    }
}

void Column::poolRead(quint64 from, quint64 to, void *into) const
{
    auto *out = static_cast<char *>(into);
    // Finds the piece that holds from: with starts {0, 4096, 12288} and from = 5000, upper_bound
    // lands on index 2, so the piece is 1.
    size_t piece = size_t(std::upper_bound(m_poolStarts.begin(), m_poolStarts.end(), from) - m_poolStarts.begin()) - 1;
    while (from < to) {
        // The last piece ends at the pool's capacity, not at m_poolEnd.
        const quint64 pieceEnd = piece + 1 < m_poolStarts.size() ? m_poolStarts[piece + 1] : m_poolCapacity;
        const quint64 n = std::min(to, pieceEnd) - from;
        std::memcpy(out, m_pool[piece].get() + (from - m_poolStarts[piece]), size_t(n));
        out += n;
        from += n;
        ++piece;
    }
}

QString Column::textAt(qsizetype row) const
{
    const quint64 from = textEnd(row - 1), to = textEnd(row);
    // An empty value and a null both read as a null QString.
    if (from == to)
        return QString();
    if (bit(wideBits(chunk(row)), row)) {
        // A wide value holds two bytes per character.
        QString s(qsizetype(to - from) / 2, Qt::Uninitialized);
        poolRead(from, to, s.data());
        return s;
    }
    const size_t piece = size_t(std::upper_bound(m_poolStarts.begin(), m_poolStarts.end(), from) - m_poolStarts.begin()) - 1;
    // A Latin-1 value that lies within one piece is decoded in place, without a copy.
    if ((piece + 1 < m_poolStarts.size() ? m_poolStarts[piece + 1] : m_poolCapacity) >= to)
        return QString::fromLatin1(m_pool[piece].get() + (from - m_poolStarts[piece]), qsizetype(to - from));
    QByteArray bytes(qsizetype(to - from), Qt::Uninitialized); // a value that runs on into the next piece
    poolRead(from, to, bytes.data());
    return QString::fromLatin1(bytes);
}

QVariant Column::valueAt(qsizetype row) const
{
    if (isNull(row))
        return {};
    switch (m_type) {
    case FieldType::Integer: return fixedAt<qint32>(row);
    case FieldType::SmallInt: return int(fixedAt<qint16>(row));
    case FieldType::Single: return double(fixedAt<float>(row));
    case FieldType::Float: return fixedAt<double>(row);
    case FieldType::BCD: return QVariant::fromValue(decimalAt(row));
    case FieldType::DateTime: return dateTimeFromDays(fixedAt<double>(row));
    case FieldType::Boolean: return fixedAt<quint8>(row) != 0;
    case FieldType::Text:
    case FieldType::Memo: return textAt(row);
    }
    return {};
}

void Column::addChunk()
{
    // Each chunk before the new one is full, so it is checked over all chunkRows rows.
    if (!m_chunks.empty())
        compactIfNull(m_chunks.back(), chunkRows);
    // the values are written by the fetch before anything reads them: only the bits are cleared
    Chunk c{std::make_unique_for_overwrite<unsigned char[]>(valueBytes() + bitBytes()), false, quint32(m_poolEnd)};
    std::memset(nullBits(c), 0, bitBytes());
    m_chunks.push_back(std::move(c));
}

void Column::compactIfNull(Chunk &c, qsizetype rows)
{
    if (c.compact)
        return;
    const quint64 *nulls = nullBits(c);
    // Checks the bits of the first rows only. For rows = 100, word 0 must be all ones and word 1
    // must have its low 36 bits set. Any non-null row leaves the chunk untouched.
    for (qsizetype word = 0; word * 64 < rows; ++word) {
        const qsizetype inWord = std::min<qsizetype>(64, rows - word * 64);
        const quint64 all = inWord == 64 ? ~quint64(0) : (quint64(1) << inWord) - 1;
        if ((nulls[word] & all) != all)
            return;
    }
    // Keeps the null bits and, for text, the wide bits; the value bytes are freed.
    auto bits = std::make_unique_for_overwrite<unsigned char[]>(bitBytes());
    std::memcpy(bits.get(), nulls, bitBytes());
    c.bytes = std::move(bits);
    c.compact = true;
}

void Column::expand(Chunk &c)
{
    auto bytes = std::make_unique_for_overwrite<unsigned char[]>(valueBytes() + bitBytes());
    std::memcpy(bytes.get() + valueBytes(), c.bytes.get(), bitBytes());
    if (isTextual())
        std::fill_n(reinterpret_cast<quint32 *>(bytes.get()), chunkRows, c.textBase);
    else
        std::memset(bytes.get(), 0, valueBytes());
    c.bytes = std::move(bytes);
    c.compact = false;
}

void Column::finishFetch()
{
    // fixedEnd opens a chunk as soon as m_size reaches a multiple of chunkRows. If no row
    // followed, with m_size 2048 and 3 chunks, the third chunk holds nothing and is dropped.
    if (!m_chunks.empty() && qsizetype(m_chunks.size() - 1) * chunkRows == m_size)
        m_chunks.pop_back();
    if (!m_chunks.empty())
        compactIfNull(m_chunks.back(), m_size - qsizetype(m_chunks.size() - 1) * chunkRows);
}

void Column::poolWrite(const void *data, size_t n, bool narrowing)
{
    const size_t bytes = narrowing ? n : n * 2;
    // End offsets are stored as quint32, so the check comes before any byte is written.
    if (m_poolEnd + bytes > std::numeric_limits<quint32>::max())
        throw DataError(QStringLiteral("A text column holds more than 4 GiB"));
    const auto *wide = static_cast<const char16_t *>(data);
    const auto *raw = static_cast<const char *>(data);
    for (size_t done = 0; done < bytes;) {
        if (m_poolEnd == m_poolCapacity) {
            // Piece sizes run 4096, 4096, 8192, 16384, 32768, then 65536 for each piece after
            // that.
            const quint64 size = std::clamp<quint64>(m_poolCapacity, firstPiece, largestPiece);
            m_pool.push_back(std::make_unique_for_overwrite<char[]>(size_t(size)));
            m_poolStarts.push_back(m_poolCapacity);
            m_poolCapacity += size;
        }
        char *into = poolTail();
        // A value may be split across pieces. When narrowing, characters and bytes count the same,
        // so done indexes both.
        const size_t take = size_t(std::min<quint64>(bytes - done, m_poolCapacity - m_poolEnd));
        if (narrowing)
            narrowPrefix(wide + done, take, into);
        else
            std::memcpy(into, raw + done, take);
        done += take;
        m_poolEnd += take;
    }
}

bool Column::appendToPool(const char16_t *chars, size_t n)
{
    // Most values are Latin-1 and fit the current piece: narrowed straight into it in one pass.
    if (n > 0 && m_poolCapacity - m_poolEnd >= n && m_poolEnd + n <= std::numeric_limits<quint32>::max()) {
        if (narrowPrefix(chars, n, poolTail()) == n) {
            m_poolEnd += n;
            return true;
        }
    }
    const bool narrow = std::all_of(chars, chars + n, [](char16_t c) { return c < 0x100; });
    poolWrite(chars, n, narrow);
    return narrow;
}

void Column::appendText(const char16_t *chars, qsizetype n)
{
    qsizetype room = 0;
    // Called before the pool grows so that a new chunk's textBase is the pool end before this
    // value.
    unsigned char *end = fixedEnd(room);
    const bool narrow = appendToPool(chars, size_t(n));
    const auto position = quint32(m_poolEnd);
    std::memcpy(end, &position, sizeof position);
    if (!narrow)
        setBit(nullBits(m_chunks.back()) + bitWords, m_size);
    ++m_size;
}

void Column::appendDecimal(Decimal d)
{
    qsizetype room = 0;
    packDecimal(fixedEnd(room), d);
    commitFixed(1, [](qsizetype) { return false; });
}

void Column::appendNull()
{
    if (isTextual()) {
        // A null text is stored as an empty value, and its null bit is then set on the row just
        // added.
        appendText(nullptr, 0);
        setBit(nullBits(m_chunks.back()), m_size - 1);
        return;
    }
    qsizetype room = 0;
    // Called only to make room for the row; commitFixed zeroes the slot and sets the null bit.
    fixedEnd(room);
    commitFixed(1, [](qsizetype) { return true; });
}

void Column::append(const Column &other)
{
    for (qsizetype row = 0; row < other.size(); ++row) {
        if (other.isNull(row)) {
            appendNull();
        } else if (isTextual()) {
            const QString text = other.textAt(row);
            // Passing the text through a QString decides narrow or wide again for this column's
            // pool.
            appendText(reinterpret_cast<const char16_t *>(text.utf16()), text.size());
        } else {
            qsizetype room = 0;
            // Copies the raw slot bytes using this column's width, so both columns must have the
            // same type.
            std::memcpy(fixedEnd(room), other.slot(row), width());
            commitFixed(1, [](qsizetype) { return false; });
        }
    }
}

void Column::setValue(qsizetype row, const QVariant &value)
{
    const bool null = !value.isValid();
    if (isTextual()) {
        // Edits are rare and the pool never moves: rebuild the column around the new value.
        Column rebuilt(m_type);
        for (qsizetype r = 0; r < m_size; ++r) {
            // For the edited row, the new value's null status decides; every other row keeps its
            // own.
            if (r == row ? null : isNull(r)) {
                rebuilt.appendNull();
                continue;
            }
            const QString text = r == row ? value.toString() : textAt(r);
            rebuilt.appendText(reinterpret_cast<const char16_t *>(text.utf16()), text.size());
        }
        *this = std::move(rebuilt);
        return;
    }
    Chunk &c = m_chunks[size_t(row / chunkRows)];
    // A compact chunk holds no value bytes, so it gets them back before the write.
    if (c.compact)
        expand(c);
    quint64 &bits = nullBits(c)[size_t(row % chunkRows) >> 6];
    // Clears the row's null bit and then sets it from null. Row 70 uses word 1, bit 6.
    bits = (bits & ~(quint64(1) << (row & 63))) | (quint64(null) << (row & 63));
    unsigned char *s = c.bytes.get() + size_t(row % chunkRows) * width();
    auto put = [s](auto v) { std::memcpy(s, &v, sizeof(v)); };
    switch (m_type) {
    case FieldType::Integer: put(qint32(value.toInt())); return;
    case FieldType::SmallInt: put(qint16(value.toInt())); return;
    case FieldType::Single: put(float(value.toDouble())); return;
    case FieldType::Float: put(value.toDouble()); return;
    case FieldType::BCD: packDecimal(s, value.value<Decimal>()); return;
    // A null date-time stores 0.0 rather than converting an invalid QDateTime.
    case FieldType::DateTime: put(null ? 0.0 : daysFromDateTime(value.toDateTime())); return;
    case FieldType::Boolean: put(quint8(value.toBool())); return;
    case FieldType::Text:
    case FieldType::Memo: return;
    }
}

qsizetype Column::heldBytes() const
{
    size_t chunks = 0;
    for (const Chunk &c : m_chunks)
        chunks += (c.compact ? 0 : valueBytes()) + bitBytes();
    return qsizetype(m_chunks.capacity() * sizeof(Chunk) + chunks + m_poolCapacity + m_pool.capacity() * sizeof(m_pool[0])
                     + m_poolStarts.capacity() * sizeof(quint64));
}

} // namespace brevio
