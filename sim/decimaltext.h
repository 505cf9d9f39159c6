#pragma once
#include <QString>

namespace brevio::sim {

/// The unscaled integer of a decimal written as text ("-12.345", "7.", ".5"; blanks around ignored) at the given
/// scale, rounded half away from zero past it: read digit by digit, so all of a decimal's 38 digits are kept.
struct DecimalUnits {
    enum { Number, NotANumber, BeyondEveryDecimal } outcome; ///< the last: the unscaled integer reaches 10^38
    __int128 units = 0;
};
DecimalUnits decimalUnits(const QString &text, int scale);

/// The text of an unscaled integer at the given scale, with all its scale digits ("-0.0500" for -500 at 4).
QString decimalText(__int128 units, int scale);

} // namespace brevio::sim
