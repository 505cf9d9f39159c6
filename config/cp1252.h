#pragma once
#include <QByteArray>
#include <QString>

/// Windows-1252, the ANSI code page that the centre's Windows clients use.
/// Bytes without a character in that code page map to the C1 control of the same value.
namespace brevio::cp1252 {
QString decode(const QByteArray &bytes);
/// Characters outside the code page become '?'.
QByteArray encode(const QString &text);
} // namespace brevio::cp1252
