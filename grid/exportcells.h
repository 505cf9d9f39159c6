#pragma once
#include <QVariant>

namespace brevio {

enum class CellKind { Empty, Number, DateTime, Text };

/// How an exported cell is written, from its raw value.
CellKind cellKind(const QVariant &value);
/// The number a Number cell holds.
double cellNumber(const QVariant &value);
/// The number a Number cell shows, read back from its shown text: a float goes out with the digits the grid
/// shows, not those of the double it was widened to. The raw number when the text reads as none.
double shownNumber(const QVariant &value, const QString &shown);
/// Text as a file can hold it: NUL, which neither format carries, becomes U+FFFD and the text after it stays.
QString fileText(QString text);
/// Days since 30 December 1899 of a DateTime cell, from its wall-clock parts (no time zone).
double cellDays(const QVariant &value);

} // namespace brevio
