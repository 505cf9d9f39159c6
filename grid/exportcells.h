#pragma once
#include <QVariant>

namespace brevio {

enum class CellKind { Empty, Number, DateTime, Text };

/// How an exported cell is written, from its raw value.
CellKind cellKind(const QVariant &value);
/// The number a Number cell holds.
double cellNumber(const QVariant &value);
/// Days since 30 December 1899 of a DateTime cell, from its wall-clock parts (no time zone).
double cellDays(const QVariant &value);

} // namespace brevio
