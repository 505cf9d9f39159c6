#include "controls/datetext.h"

#include <algorithm>

namespace brevio {

namespace {

/// A day or month field: at most two digits, and two digits only within 1..max. A single digit may
/// still grow, or stand alone before a "/".
bool fieldFits(QStringView digits, int max)
{
    if (digits.size() != 2)
        return digits.size() < 2;
    const int value = digits.toInt();
    return value >= 1 && value <= max;
}

} // namespace

TypedDate readTypedDate(QStringView text)
{
    const bool allowed = std::all_of(text.begin(), text.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || c == u'/';
    });
    if (!allowed)
        return {TypedDate::Invalid, {}};

    // Without separators the positions say which field a digit belongs to: ddMMyyyy.
    const QList<QStringView> parts = text.split(u'/');
    QStringView day, month, year;
    if (parts.size() == 1) {
        if (text.size() > 8)
            return {TypedDate::Invalid, {}};
        day = text.first(std::min<qsizetype>(text.size(), 2));
        month = text.sliced(day.size()).first(std::min<qsizetype>(text.size() - day.size(), 2));
        year = text.sliced(day.size() + month.size());
    } else if (parts.size() <= 3) {
        day = parts[0];
        month = parts[1];
        year = parts.size() == 3 ? parts[2] : QStringView();
    } else {
        return {TypedDate::Invalid, {}};
    }
    if (!fieldFits(day, 31) || !fieldFits(month, 12) || year.size() > 4)
        return {TypedDate::Invalid, {}};
    // A day or month emptied or cut to "0" while the year stands is being retyped in place.
    const auto open = [](QStringView field) { return field.isEmpty() || field == u"0"; };
    const bool shortYear = year.size() == 2;
    if ((!shortYear && year.size() < 4) || open(day) || open(month))
        return {TypedDate::Partial, {}};

    const QDate date((shortYear ? 2000 : 0) + year.toInt(), month.toInt(), day.toInt());
    if (!date.isValid() || date <= QDate(1899, 12, 30))
        return {shortYear ? TypedDate::Partial : TypedDate::Impossible, {}};
    return {TypedDate::Complete, date};
}

} // namespace brevio
