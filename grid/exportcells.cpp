/*
 * Sorts a raw cell value for export into empty, number, date-time or text, and derives what each
 * kind writes. For a number that is the raw value, or the value read back from the cell's shown
 * text. For a date-time it is a count of days taken from its wall-clock parts, and for text it is
 * the text with NUL replaced.
 */
#include "grid/exportcells.h"

#include "data/values.h"

#include <QDateTime>
#include <QLocale>

namespace brevio {

CellKind cellKind(const QVariant &value)
{
    // An invalid value and a null one are both Empty, so a null Int is written blank rather than
    // as 0.
    if (!value.isValid() || value.isNull())
        return CellKind::Empty;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Double:
    case QMetaType::Float:
        return CellKind::Number;
    case QMetaType::QDateTime:
        return CellKind::DateTime;
    default:
        // Decimal's type id is only known at run time, so it cannot be a case label and is checked
        // here; every other type, such as QDate or bool, is Text.
        return value.typeId() == qMetaTypeId<Decimal>() ? CellKind::Number : CellKind::Text;
    }
}

double cellNumber(const QVariant &value)
{
    return value.typeId() == qMetaTypeId<Decimal>() ? value.value<Decimal>().toDouble() : value.toDouble();
}

double shownNumber(const QVariant &value, const QString &shown)
{
    bool ok = false;
    const double number = QLocale().toDouble(shown, &ok);
    // Text that the default locale cannot read as a number falls back to the raw value.
    return ok ? number : cellNumber(value);
}

QString fileText(QString text) { return text.replace(QChar(0), QChar::ReplacementCharacter); }

double cellDays(const QVariant &value)
{
    const QDateTime dt = value.toDateTime();
    const QDate date = dt.date();
    const QTime time = dt.time();
    return daysFromParts(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(),
                         time.msec());
}

} // namespace brevio
