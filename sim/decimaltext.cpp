/*
 * Converts between decimal text and an unscaled 128-bit integer at a given scale. Parsing adds the
 * integer and fraction digits one at a time. Printing emits digits from the least significant one
 * and puts the point scale digits from the right.
 */
#include "sim/decimaltext.h"

#include <QRegularExpression>

namespace brevio::sim {

namespace {
constexpr __int128 powerOfTen(int n)
{
    __int128 v = 1;
    for (int i = 0; i < n; ++i) v *= 10;
    return v;
}
constexpr __int128 beyondEveryDecimal = powerOfTen(38);
}

DecimalUnits decimalUnits(const QString &text, int scale)
{
    static const QRegularExpression number(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?$"));
    const auto m = number.match(text.trimmed());
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return {DecimalUnits::NotANumber};
    const QString digits = m.captured(3);
    // The fraction is cut or zero-padded to exactly scale digits, so "1.5" at scale 3 is read as
    // the digits "1500".
    const QString fraction = digits.left(scale).leftJustified(scale, QLatin1Char('0'));
    __int128 v = 0;
    for (const QChar c : m.captured(2) + fraction) {
        v = v * 10 + (c.unicode() - '0');
        if (v >= beyondEveryDecimal) return {DecimalUnits::BeyondEveryDecimal}; // before 128 bits could overflow
    }
    // The first digit past the scale rounds the magnitude up, and only after that is the sign
    // applied.
    if (digits.size() > scale && digits.at(scale) >= QLatin1Char('5'))
        ++v;
    return {DecimalUnits::Number, m.captured(1) == QLatin1String("-") ? -v : v};
}

QString decimalText(__int128 units, int scale)
{
    const bool negative = units < 0;
    unsigned __int128 v = negative ? -static_cast<unsigned __int128>(units) : static_cast<unsigned __int128>(units);
    QString digits;
    do {
        digits.prepend(QLatin1Char(char('0' + int(v % 10))));
        v /= 10;
    } while (v != 0);
    if (scale > 0) {
        // Padding keeps a digit before the point: 5 at scale 2 becomes "005", then "0.05".
        digits = digits.rightJustified(scale + 1, QLatin1Char('0'));
        digits.insert(digits.size() - scale, QLatin1Char('.'));
    }
    return negative ? QLatin1Char('-') + digits : digits;
}

} // namespace brevio::sim
