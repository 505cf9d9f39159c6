#include "data/tripnumber.h"

#include <algorithm>

namespace brevio {

namespace {

bool allDigits(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

/// The value of digits; leading zeros change nothing, and any value beyond the largest trip number reads as one more.
qint64 valueOf(QStringView digits)
{
    while (digits.size() > 1 && digits.front() == u'0')
        digits = digits.sliced(1);
    if (digits.size() > 10)
        return maxTripNumber + 1;
    return digits.toLongLong();
}

} // namespace

bool isTripNumber(const QString &text)
{
    return allDigits(text) && valueOf(text) <= maxTripNumber;
}

bool beyondTripNumbers(const QString &text)
{
    const QStringView trimmed = QStringView(text).trimmed();
    return allDigits(trimmed) && valueOf(trimmed) > maxTripNumber;
}

} // namespace brevio
