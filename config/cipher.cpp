/*
 * Each character is XORed with a cycling key character, flipped in bit 7 and written as two hex
 * digits; deciphering reverses this into bytes read as Windows-1252.
 */
#include "config/cipher.h"
#include "config/cp1252.h"

namespace brevio {

QString cipherKey() { return QStringLiteral(BREVIO_CIPHER_KEY); }

QString TextToHex(const QString &text, int count)
{
    static const char digits[] = "0123456789ABCDEF";
    QString out;
    const int n = qMin(count, int(text.size()));
    out.reserve(2 * n);
    for (int i = 0; i < n; ++i) {
        const ushort code = text.at(i).unicode();
        // Only the low eight bits are written, so a character above U+00FF loses its high byte.
        out += QLatin1Char(digits[(code >> 4) & 0xF]);
        out += QLatin1Char(digits[code & 0xF]);
    }
    return out;
}

QString HexToText(const QString &hex)
{
    auto digit = [](QChar c) {
        const int code = c.unicode();
        return (code >= 65 ? code - 55 : code - 48) & 0xFF;
    };
    QString out;
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2)
        out += QChar(char16_t(16 * digit(hex.at(i)) + digit(hex.at(i + 1))));
    return out;
}

QString CryptText(const QString &text, const QString &key, bool encode)
{
    // An empty key returns the text as given, in both directions.
    if (key.isEmpty())
        return text;
    QString out;
    if (encode) {
        QString mixed;
        mixed.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            const ushort k = key.at(i % key.size()).unicode();
            // Adding 128 only flips bit 7 of the low byte, the one byte TextToHex keeps; 'A'
            // (0x41) with key character 0x01 gives 0xC0, written "C0".
            mixed += QChar(char16_t(((text.at(i).unicode() ^ k) + 128) & 0xFFFF));
        }
        return TextToHex(mixed, int(mixed.size()));
    }
    const QString chars = HexToText(text);
    QByteArray bytes;
    bytes.reserve(chars.size());
    for (qsizetype i = 0; i < chars.size(); ++i) {
        const ushort k = key.at(i % key.size()).unicode();
        // Undoes the encoding: 0xC0 ^ 0x01 ^ 0x80 gives back 0x41.
        bytes += char((chars.at(i).unicode() ^ k ^ 0x80) & 0xFF);
    }
    return cp1252::decode(bytes);
}

} // namespace brevio
