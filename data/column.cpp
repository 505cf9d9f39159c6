#include "data/column.h"
#include "data/values.h"

namespace brevio {

const char *fieldTypeName(FieldType type)
{
    static const char *const names[] = {"String", "Integer", "SmallInt", "Single", "Float", "BCD", "DateTime", "Memo", "Boolean"};
    return names[int(type)];
}

Column::Column(FieldType type) : m_type(type) {}

size_t Column::width() const
{
    switch (m_type) {
    case FieldType::Integer: return sizeof(qint32);
    case FieldType::SmallInt: return sizeof(qint16);
    case FieldType::Single: return sizeof(float);
    case FieldType::Float:
    case FieldType::DateTime: return sizeof(double);
    case FieldType::BCD: return sizeof(qint64);
    case FieldType::Boolean: return sizeof(quint8);
    case FieldType::Text:
    case FieldType::Memo: break;
    }
    return 0;
}

QString Column::textAt(qsizetype row) const
{
    const quint32 from = m_offsets[size_t(row)], to = m_offsets[size_t(row) + 1];
    if (m_isWide)
        return QString(reinterpret_cast<const QChar *>(m_wide.data() + from), qsizetype(to - from));
    return QString::fromLatin1(m_latin1.data() + from, qsizetype(to - from));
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
    case FieldType::BCD: return QVariant::fromValue(Decimal{fixedAt<qint64>(row)});
    case FieldType::DateTime: return dateTimeFromDays(fixedAt<double>(row));
    case FieldType::Boolean: return fixedAt<quint8>(row) != 0;
    case FieldType::Text:
    case FieldType::Memo: return textAt(row);
    }
    return {};
}

void Column::widen()
{
    m_wide.assign(m_latin1.begin(), m_latin1.end());
    for (size_t i = 0; i < m_latin1.size(); ++i)
        m_wide[i] = char16_t(static_cast<unsigned char>(m_latin1[i]));
    std::vector<char>().swap(m_latin1);
    m_isWide = true;
}

void Column::appendText(const char16_t *chars, qsizetype n)
{
    if (!m_isWide) {
        bool narrow = true;
        for (qsizetype i = 0; i < n && narrow; ++i)
            narrow = chars[i] < 0x100;
        if (narrow) {
            const size_t at = m_latin1.size();
            m_latin1.resize(at + size_t(n));
            for (qsizetype i = 0; i < n; ++i)
                m_latin1[at + size_t(i)] = char(chars[i]);
        } else {
            widen();
        }
    }
    if (m_isWide)
        m_wide.insert(m_wide.end(), chars, chars + n);
    m_offsets.push_back(quint32(m_isWide ? m_wide.size() : m_latin1.size()));
    pushNull(false);
}

void Column::appendNull()
{
    if (isTextual())
        m_offsets.push_back(m_offsets.back());
    else
        m_fixed.resize(m_fixed.size() + width());
    pushNull(true);
}

void Column::append(const Column &other)
{
    for (qsizetype row = 0; row < other.size(); ++row) {
        if (other.isNull(row))
            appendNull();
        else if (isTextual())
            appendText(reinterpret_cast<const char16_t *>(other.textAt(row).utf16()), other.textAt(row).size());
        else
            appendFixed(other.m_fixed.data() + size_t(row) * width(), 1, [](qsizetype) { return false; });
    }
}

void Column::setValue(qsizetype row, const QVariant &value)
{
    const bool null = !value.isValid();
    quint64 &bits = m_nulls[size_t(row) >> 6];
    bits = (bits & ~(quint64(1) << (row & 63))) | (quint64(null) << (row & 63));
    auto put = [&](auto v) { std::memcpy(m_fixed.data() + row * qsizetype(sizeof(v)), &v, sizeof(v)); };
    switch (m_type) {
    case FieldType::Integer: put(qint32(value.toInt())); return;
    case FieldType::SmallInt: put(qint16(value.toInt())); return;
    case FieldType::Single: put(float(value.toDouble())); return;
    case FieldType::Float: put(value.toDouble()); return;
    case FieldType::BCD: put(value.value<Decimal>().units); return;
    case FieldType::DateTime: put(null ? 0.0 : daysFromDateTime(value.toDateTime())); return;
    case FieldType::Boolean: put(quint8(value.toBool())); return;
    case FieldType::Text:
    case FieldType::Memo: break;
    }
    // Edits are rare: splice the pool and shift the offsets after the row.
    const QString text = null ? QString() : value.toString();
    bool narrow = true;
    for (QChar c : text)
        narrow = narrow && c.unicode() < 0x100;
    if (!narrow && !m_isWide)
        widen();
    const quint32 from = m_offsets[size_t(row)], to = m_offsets[size_t(row) + 1];
    const qint64 delta = qint64(text.size()) - qint64(to - from);
    if (m_isWide) {
        m_wide.erase(m_wide.begin() + from, m_wide.begin() + to);
        m_wide.insert(m_wide.begin() + from, reinterpret_cast<const char16_t *>(text.utf16()),
                      reinterpret_cast<const char16_t *>(text.utf16()) + text.size());
    } else {
        const QByteArray bytes = text.toLatin1();
        m_latin1.erase(m_latin1.begin() + from, m_latin1.begin() + to);
        m_latin1.insert(m_latin1.begin() + from, bytes.begin(), bytes.end());
    }
    for (size_t i = size_t(row) + 1; i < m_offsets.size(); ++i)
        m_offsets[i] = quint32(qint64(m_offsets[i]) + delta);
}

qsizetype Column::heldBytes() const
{
    return qsizetype(m_nulls.capacity() * sizeof(quint64) + m_fixed.capacity() + m_offsets.capacity() * sizeof(quint32)
                     + m_latin1.capacity() + m_wide.capacity() * sizeof(char16_t));
}

} // namespace brevio
