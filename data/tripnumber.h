#pragma once
#include <QString>

namespace brevio {

/// The largest trip number: the centre keeps its trip codes as int.
inline constexpr qint64 maxTripNumber = 2147483647;

/// True when text is digits only, none other (no blank, sign or line break), naming a trip number that can exist.
bool isTripNumber(const QString &text);

/// True when text, trimmed, is digits only and names a number beyond every trip number: the server would
/// refuse it with an overflow, not find it.
bool beyondTripNumbers(const QString &text);

} // namespace brevio
