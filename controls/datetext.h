#pragma once
#include <QDate>
#include <QStringView>

namespace brevio {

/// How far the text of a date editor has come towards a date typed as day, month and year, with or
/// without "/" between them: "01/11/2026", "1/11/2026", "01112026", "1/11/26".
struct TypedDate {
    enum State { Invalid, Impossible, Partial, Complete };
    State state;
    QDate date; ///< set only when Complete
};

/// Partial: every field typed so far is in range (day 1–31, month 1–12) and the year has one or three
/// digits, or a day or month is empty or "0" (being retyped). Complete: a four-digit year, or a two-digit
/// one meaning 2000–2099, closes a date that exists and lies after 30 December 1899. A four-digit year
/// closing a date that does not is Impossible; a two-digit one stays Partial, as the start of a year such as
/// 1996. Invalid: anything else. No field is ever taken from another date.
TypedDate readTypedDate(QStringView text);

} // namespace brevio
