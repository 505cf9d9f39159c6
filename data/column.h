#pragma once
#include "data/fielddef.h"
#include "data/values.h"

#include <QString>
#include <QVariant>
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace brevio {

/// The values of one field for every held row, typed and packed in chunks that never move once written:
/// fixed-size values side by side (a fetch writes them straight into place), text in a byte pool (one byte a
/// character for a value that is all Latin-1, two otherwise), nulls as bits. A chunk whose every value is null,
/// once complete, keeps only its bits.
class Column {
public:
    /// Rows per chunk: one fetch fills at most the rest of one chunk.
    static constexpr qsizetype chunkRows = 1024;

    explicit Column(FieldType type);

    FieldType type() const { return m_type; }
    qsizetype size() const { return m_size; }
    bool isNull(qsizetype row) const { return bit(nullBits(chunk(row)), row); }

    template<typename T> T fixedAt(qsizetype row) const
    {
        T v;
        std::memcpy(&v, slot(row), sizeof(T));
        return v;
    }
    Decimal decimalAt(qsizetype row) const;
    /// A number or date-time (in days) as held, without a variant, for reading many rows at once; nothing when
    /// the value is null or the column holds neither.
    std::optional<double> numberAt(qsizetype row) const;
    QString textAt(qsizetype row) const;
    /// The value in its natural form (int, double, Decimal, QDateTime, QString, bool); invalid when null.
    QVariant valueAt(qsizetype row) const;

    /// Where the next fixed-size values go, laid side by side; room is set to how many fit there (at least one).
    unsigned char *fixedEnd(qsizetype &room)
    {
        const qsizetype at = m_size % chunkRows;
        if (at == 0 && qsizetype(m_chunks.size()) * chunkRows == m_size)
            addChunk();
        else if (m_chunks.back().compact)
            expand(m_chunks.back());
        room = chunkRows - at;
        return m_chunks.back().bytes.get() + size_t(at) * width();
    }
    /// Takes the n values written at fixedEnd(); isNull(i) marks nulls, whose slots are zeroed.
    template<typename IsNull> void commitFixed(qsizetype n, IsNull isNull)
    {
        unsigned char *c = m_chunks.back().bytes.get();
        quint64 *nulls = nullBits(m_chunks.back());
        const qsizetype from = m_size % chunkRows;
        for (qsizetype i = 0; i < n; ++i)
            if (isNull(i)) {
                nulls[size_t(from + i) >> 6] |= quint64(1) << ((from + i) & 63);
                std::memset(c + size_t(from + i) * width(), 0, width());
            }
        m_size += n;
    }
    /// Appends n text values: value i starts at chars + i * stride and has length(i) characters (null when negative).
    template<typename Length> void appendTextBlock(const char16_t *chars, qsizetype stride, qsizetype n, Length length)
    {
        // A chunk at a time: its ends, null bits and wide bits written in place, the chunk looked up once.
        for (qsizetype i = 0; i < n;) {
            qsizetype room = 0;
            unsigned char *ends = fixedEnd(room);
            quint64 *nulls = nullBits(m_chunks.back());
            const qsizetype from = m_size % chunkRows, count = std::min(room, n - i);
            for (qsizetype k = 0; k < count; ++k, ++i) {
                const qsizetype chars_i = length(i);
                if (chars_i < 0)
                    setBit(nulls, from + k);
                else if (chars_i > 0 && !appendToPool(chars + i * stride, size_t(chars_i)))
                    setBit(nulls + bitWords, from + k);
                const auto position = quint32(m_poolEnd);
                std::memcpy(ends + size_t(k) * sizeof position, &position, sizeof position);
            }
            m_size += count;
        }
    }
    void appendText(const char16_t *chars, qsizetype n);
    /// Appends a packed decimal (fixed-size columns of BCD only).
    void appendDecimal(Decimal d);
    void appendNull();
    /// Appends every row of another column of the same type.
    void append(const Column &other);
    /// Replaces one value (an edit being posted); an invalid variant makes it null.
    void setValue(qsizetype row, const QVariant &value);
    /// Ends a fetch: frees a chunk made ready for rows that never came, and keeps only the bits of a last chunk
    /// whose every value is null.
    void finishFetch();

    /// Bytes held for the values, the text pool, the text ends and the bits.
    qsizetype heldBytes() const;
    /// Bytes a fixed-size value takes (a decimal: its magnitude and a sign byte); text: its end in the pool.
    size_t width() const { return m_width; }

    /// Packs a decimal into a fixed-size slot of a BCD column.
    static void packDecimal(unsigned char *slot, Decimal d)
    {
        std::memcpy(slot, &d.magnitude, sizeof d.magnitude);
        slot[sizeof d.magnitude] = d.negative;
    }

private:
    // A chunk: chunkRows values (for text: the end of each value in the pool), then the null bits, then for text
    // the bits of the values held as UTF-16. A compact chunk holds the bits alone: its values read as zeros, and
    // its text values end where the pool stood before it.
    struct Chunk {
        std::unique_ptr<unsigned char[]> bytes;
        bool compact = false;
        quint32 textBase = 0; ///< text: the pool's end before the chunk's first value
    };
    static constexpr size_t bitWords = chunkRows / 64;
    static constexpr size_t maxWidth = sizeof(quint64) + 1;
    static bool bit(const quint64 *bits, qsizetype row) { return bits[size_t(row % chunkRows) >> 6] >> (row & 63) & 1; }
    static void setBit(quint64 *bits, qsizetype row) { bits[size_t(row % chunkRows) >> 6] |= quint64(1) << (row & 63); }
    size_t valueBytes() const { return size_t(chunkRows) * width(); }
    size_t bitBytes() const { return bitWords * sizeof(quint64) * (isTextual() ? 2 : 1); }
    quint64 *nullBits(Chunk &c) const { return reinterpret_cast<quint64 *>(c.bytes.get() + (c.compact ? 0 : valueBytes())); }
    const quint64 *nullBits(const Chunk &c) const { return nullBits(const_cast<Chunk &>(c)); }
    const quint64 *wideBits(const Chunk &c) const { return nullBits(c) + bitWords; }
    const Chunk &chunk(qsizetype row) const { return m_chunks[size_t(row / chunkRows)]; }
    const unsigned char *slot(qsizetype row) const;
    bool isTextual() const { return m_type == FieldType::Text || m_type == FieldType::Memo; }
    quint64 textEnd(qsizetype row) const;
    /// Writes n bytes (or n characters narrowed to one byte each) at the pool's end.
    void poolWrite(const void *data, size_t n, bool narrowing);
    void poolRead(quint64 from, quint64 to, void *into) const;
    void addChunk();
    /// Keeps only the bits of a chunk whose first rows values are all null.
    void compactIfNull(Chunk &c, qsizetype rows);
    /// Gives a compact chunk its values again: zeros, or for text the ends of empty values.
    void expand(Chunk &c);
    /// Appends a value's characters to the pool; true when they went one byte each.
    bool appendToPool(const char16_t *chars, size_t n);
    char *poolTail() { return m_pool.back().get() + (m_poolEnd - m_poolStarts.back()); }

    FieldType m_type;
    size_t m_width;
    qsizetype m_size = 0;
    std::vector<Chunk> m_chunks;
    std::vector<std::unique_ptr<char[]>> m_pool; ///< text bytes; a value may run on from one piece into the next
    std::vector<quint64> m_poolStarts;           ///< where each piece starts in the pool
    quint64 m_poolEnd = 0;
    quint64 m_poolCapacity = 0;
};

} // namespace brevio
