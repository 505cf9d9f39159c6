#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace brevio::sim {

/// A request the server cannot make sense of; it ends that connection only.
struct ProtocolError : std::runtime_error { using std::runtime_error::runtime_error; };

/// Appends little-endian values (big-endian where named) to a growing buffer.
class Writer {
public:
    void u8(uint8_t v) { buf.append(char(v)); }
    void u16(uint16_t v) { u8(v & 0xFF); u8(v >> 8); }
    void u16be(uint16_t v) { u8(v >> 8); u8(v & 0xFF); }
    void u32(uint32_t v) { u16(v & 0xFFFF); u16(v >> 16); }
    void u64(uint64_t v) { u32(uint32_t(v)); u32(uint32_t(v >> 32)); }
    void bytes(const QByteArray &b) { buf.append(b); }
    void utf16(const QString &s) { buf.append(reinterpret_cast<const char *>(s.utf16()), s.size() * 2); }
    void bVarchar(const QString &s) { u8(uint8_t(s.size())); utf16(s); }    ///< 1-byte character count
    void usVarchar(const QString &s) { u16(uint16_t(s.size())); utf16(s); } ///< 2-byte character count
    /// Writes the 2-byte length of everything appended by body() in front of it.
    template<class F> void withLength16(F body)
    {
        const qsizetype at = buf.size();
        u16(0);
        body();
        const auto len = uint16_t(buf.size() - at - 2);
        buf[at] = char(len & 0xFF);
        buf[at + 1] = char(len >> 8);
    }
    QByteArray buf;
};

/// Reads little-endian values with bounds checks; running past the end is a ProtocolError.
class Reader {
public:
    explicit Reader(const QByteArray &data, qsizetype from = 0) : data(data), pos(from) {}
    void need(qsizetype n) const
    {
        if (n < 0 || pos + n > data.size())
            throw ProtocolError("truncated message");
    }
    uint8_t u8() { need(1); return uint8_t(data[pos++]); }
    uint16_t u16() { const uint16_t lo = u8(); return uint16_t(lo | (u8() << 8)); }
    uint16_t u16be() { const uint16_t hi = u8(); return uint16_t((hi << 8) | u8()); }
    uint32_t u32() { const uint32_t lo = u16(); return lo | (uint32_t(u16()) << 16); }
    uint64_t u64() { const uint64_t lo = u32(); return lo | (uint64_t(u32()) << 32); }
    QByteArray bytes(qsizetype n) { need(n); QByteArray b = data.mid(pos, n); pos += n; return b; }
    void skip(qsizetype n) { need(n); pos += n; }
    QString utf16(qsizetype chars)
    {
        const QByteArray b = bytes(chars * 2);
        QString s(chars, Qt::Uninitialized);
        std::memcpy(s.data(), b.constData(), size_t(b.size()));
        return s;
    }
    QString bVarchar() { return utf16(u8()); }
    bool atEnd() const { return pos >= data.size(); }
    const QByteArray &data;
    qsizetype pos;
};

} // namespace brevio::sim
