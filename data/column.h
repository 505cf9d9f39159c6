#pragma once
#include "data/fielddef.h"

#include <QString>
#include <QVariant>
#include <cstring>
#include <vector>

namespace brevio {

/// The values of one field for every held row, typed and packed: fixed-size values side by side,
/// text in one pool (one byte a character while it is all Latin-1), nulls as bits.
class Column {
public:
    explicit Column(FieldType type);

    FieldType type() const { return m_type; }
    qsizetype size() const { return m_size; }
    bool isNull(qsizetype row) const { return m_nulls[size_t(row) >> 6] >> (row & 63) & 1; }

    template<typename T> T fixedAt(qsizetype row) const
    {
        T v;
        std::memcpy(&v, m_fixed.data() + row * qsizetype(sizeof(T)), sizeof(T));
        return v;
    }
    QString textAt(qsizetype row) const;
    /// The value in its natural form (int, double, Decimal, QDateTime, QString, bool); invalid when null.
    QVariant valueAt(qsizetype row) const;

    /// Appends n fixed-size values of this column's width, laid side by side; isNull(i) marks nulls.
    template<typename IsNull> void appendFixed(const void *values, qsizetype n, IsNull isNull)
    {
        const size_t w = width();
        const size_t at = m_fixed.size();
        m_fixed.resize(at + size_t(n) * w);
        std::memcpy(m_fixed.data() + at, values, size_t(n) * w);
        for (qsizetype i = 0; i < n; ++i)
            pushNull(isNull(i));
    }
    void appendText(const char16_t *chars, qsizetype n);
    void appendNull();
    /// Appends every row of another column of the same type.
    void append(const Column &other);
    /// Replaces one value (an edit being posted); an invalid variant makes it null.
    void setValue(qsizetype row, const QVariant &value);

    /// Bytes held for the values, the pool, the offsets and the null bits.
    qsizetype heldBytes() const;
    size_t width() const;

private:
    void pushNull(bool null)
    {
        if ((m_size & 63) == 0)
            m_nulls.push_back(0);
        m_nulls.back() |= quint64(null) << (m_size & 63);
        ++m_size;
    }
    bool isTextual() const { return m_type == FieldType::Text || m_type == FieldType::Memo; }
    void widen();

    FieldType m_type;
    qsizetype m_size = 0;
    std::vector<quint64> m_nulls;
    std::vector<unsigned char> m_fixed;
    std::vector<quint32> m_offsets{0};   // text: start of each value in the pool, plus the end
    std::vector<char> m_latin1;          // text pool while every character fits one byte
    std::vector<char16_t> m_wide;        // text pool once one does not
    bool m_isWide = false;
};

} // namespace brevio
