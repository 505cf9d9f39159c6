/*
 * Converts between Windows-1252 bytes and QString, one character per byte. Decoding sends bytes
 * 0x80..0x9F through the high table and every other byte to the same code point. Encoding reverses
 * this, with '?' for anything unmapped. Since each decoded character falls in a range encode
 * accepts or appears in the table, decoding and then encoding gives back the same bytes.
 */
#include "config/cp1252.h"

namespace brevio::cp1252 {
namespace {
// 0x80..0x9F; the five holes of the code page keep their C1 value.
constexpr char16_t high[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
} // namespace

QString decode(const QByteArray &bytes)
{
    // The output has exactly one QChar per byte, so the string is sized up front and filled by
    // index.
    QString out(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes.at(i));
        // Byte 0x41 becomes U+0041 and 0xE9 becomes U+00E9, while 0x85 takes high[5].
        out[i] = QChar(b >= 0x80 && b < 0xA0 ? high[b - 0x80] : char16_t(b));
    }
    return out;
}

QByteArray encode(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        char byte = '?';
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            byte = char(u);
        } else {
            // A linear search of the 32 entries. The holes keep their C1 value, so U+0081 finds
            // index 1 and encodes back to 0x81.
            for (int i = 0; i < 32; ++i)
                if (high[i] == u) { byte = char(0x80 + i); break; }
        }
        out += byte;
    }
    return out;
}

} // namespace brevio::cp1252
