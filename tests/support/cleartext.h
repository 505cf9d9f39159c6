#pragma once
#include <QByteArray>
#include <QString>

namespace brevio::test {

/// A text as TDS carries it in the clear: UTF-16LE.
inline QByteArray textInClear(const QString &text)
{
    return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

/// A password as LOGIN7 carries it in the clear: UTF-16LE, each byte's nibbles swapped, then XOR 0xA5.
inline QByteArray passwordInClear(const QString &password)
{
    QByteArray bytes = textInClear(password);
    for (char &b : bytes) {
        const auto u = uint8_t(b);
        b = char(uint8_t((u << 4) | (u >> 4)) ^ 0xA5);
    }
    return bytes;
}

} // namespace brevio::test
