#include "data/fieldvalue.h"
#include "data/dataerror.h"
#include "data/values.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace brevio {

namespace {
// Never returns, so each conversion branch that calls it leaves without producing a value.
[[noreturn]] void unfit(const QVariant &value, FieldType target, const QString &fieldName)
{
    throw DataError(QStringLiteral("'%1' is not a valid %2 value for field '%3'")
                        .arg(valueText(value), QString::fromLatin1(fieldTypeName(target)), fieldName));
}

enum class Kind { Int, Double, Dec, DateTime, Text, Bool };
Kind kindOf(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: return Kind::Int;
    case QMetaType::Double: return Kind::Double;
    case QMetaType::QDateTime: return Kind::DateTime;
    case QMetaType::Bool: return Kind::Bool;
    case QMetaType::QString: return Kind::Text;
    default: break;
    }
    // Decimal's type id is only known at run time, so it is checked after the switch rather than
    // as a case label.
    if (v.typeId() == qMetaTypeId<Decimal>())
        return Kind::Dec;
    return Kind::Text;
}

// Date and time are read apart, never through the local time zone: a wall-clock value inside a daylight-saving
// gap of the machine's zone is as valid as any other. Invalid when the text is no date-time.
QDateTime wallClock(const QString &text)
{
    // Slash dates take seconds or no time at all, while ISO dates need a time with or without
    // milliseconds.
    const struct {
        const char *date;
        const char *time;
    } patterns[] = {{"dd/MM/yyyy", "HH:mm:ss"}, {"dd/MM/yyyy", nullptr}, {"yyyy-MM-dd", "HH:mm:ss.zzz"}, {"yyyy-MM-dd", "HH:mm:ss"}};
    const qsizetype space = text.indexOf(QLatin1Char(' '));
    const QString datePart = space < 0 ? text : text.left(space), timePart = space < 0 ? QString() : text.mid(space + 1);
    for (const auto &p : patterns) {
        // Text after the first space is all time: a pattern without a time fits only text with no
        // space, and one with a time only text with a space.
        if ((p.time == nullptr) != (space < 0))
            continue;
        const QDate date = QDate::fromString(datePart, QLatin1String(p.date));
        const QTime time = p.time ? QTime::fromString(timePart, QLatin1String(p.time)) : QTime(0, 0);
        if (date.isValid() && time.isValid())
            return QDateTime(date, time, Qt::UTC);
    }
    return {};
}

double toDouble(const QVariant &v, FieldType target, const QString &name)
{
    switch (kindOf(v)) {
    case Kind::Int: return v.toInt();
    case Kind::Double: return v.toDouble();
    case Kind::Dec: return v.value<Decimal>().toDouble();
    case Kind::DateTime: return daysFromDateTime(v.toDateTime());
    case Kind::Bool: return v.toBool() ? 1 : 0;
    case Kind::Text: break;
    }
    bool ok = false;
    // Text is trimmed and parsed in C form, not the locale's, so text with a decimal comma fails
    // and throws.
    const double d = v.toString().trimmed().toDouble(&ok);
    if (!ok)
        unfit(v, target, name);
    return d;
}

/// A number written in C form ("-12.5") as the user's locale writes it, without grouping.
QString localeNumber(QString cForm)
{
    const QLocale locale;
    // In a locale whose decimal point is a comma, "-12.5" becomes "-12,5".
    return cForm.replace(QLatin1Char('.'), locale.decimalPoint()).replace(QLatin1Char('-'), locale.negativeSign());
}

/// The shortest fixed-point text that reads back as the same value: a float's own digits, not those of the
/// double it was widened to.
template <typename T> QString shortestText(T value)
{
    // Large doubles written in fixed notation run past 300 digits, so the buffer is sized well
    // beyond that.
    char text[400];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
    return QString::fromLatin1(text, end - text);
}

QString numberText(const FieldDef &def, const QVariant &v)
{
    if (!def.displayFormat.isEmpty()) {
        const qsizetype dot = def.displayFormat.indexOf(QLatin1Char('.'));
        // Decimals are the characters after the first dot: "0.00" gives 2, and "0" gives 0.
        const int decimals = dot < 0 ? 0 : int(def.displayFormat.size() - dot - 1);
        QLocale locale;
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        return locale.toString(def.type == FieldType::BCD ? v.value<Decimal>().toDouble() : v.toDouble(), 'f', decimals);
    }
    switch (def.type) {
    case FieldType::Single:
        // Narrowing to float first makes to_chars print the float's shortest digits, e.g. 0.1f as
        // "0.1", not the widened double's long expansion.
        return localeNumber(shortestText(float(v.toDouble())));
    case FieldType::Float: {
        // Fifteen significant digits are all a double holds for sure; what lies beyond is noise.
        char rounded[32];
        // Example: 0.1+0.2 prints as 0.300000000000000 under %.15g, and to_chars then writes the
        // shortest form of the reparsed double, "0.3".
        std::snprintf(rounded, sizeof rounded, "%.15g", v.toDouble());
        return localeNumber(shortestText(std::strtod(rounded, nullptr)));
    }
    case FieldType::BCD:
        return localeNumber(v.value<Decimal>().toString());
    default:
        return localeNumber(valueText(v));
    }
}
} // namespace

QString valueText(const QVariant &value)
{
    if (!value.isValid())
        return {};
    switch (kindOf(value)) {
    case Kind::Int: return QString::number(value.toInt());
    case Kind::Double: return QString::number(value.toDouble(), 'g', 15);
    case Kind::Dec: return value.value<Decimal>().toString();
    case Kind::DateTime: {
        const QDateTime dt = value.toDateTime();
        // A date-time at exactly midnight prints as its date alone, which wallClock reads back as
        // midnight.
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                        : dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case Kind::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::Text: break;
    }
    return value.toString();
}

QString displayText(const FieldDef &def, const QVariant &v)
{
    if (!v.isValid())
        return {};
    if (isNumeric(def.type))
        return numberText(def, v);
    if (def.type == FieldType::DateTime && !def.displayFormat.isEmpty())
        return v.toDateTime().toString(def.displayFormat);
    return valueText(v);
}

QVariant convertValue(FieldType target, const QVariant &value, const QString &name)
{
    if (!value.isValid())
        return {};
    const Kind kind = kindOf(value);
    switch (target) {
    case FieldType::Integer:
    case FieldType::SmallInt:
        if (kind == Kind::Int)
            return value;
        // Text must parse wholly as an integer, so "12.5" throws rather than being rounded.
        if (kind == Kind::Text) {
            bool ok = false;
            const int i = value.toString().trimmed().toInt(&ok);
            if (!ok)
                unfit(value, target, name);
            return i;
        }
        if (kind == Kind::DateTime)
            unfit(value, target, name);
        // Doubles, decimals and booleans round half away from zero through llround, e.g. 2.5 gives
        // 3.
        return int(std::llround(toDouble(value, target, name)));
    case FieldType::Single:
    case FieldType::Float:
        return toDouble(value, target, name);
    case FieldType::BCD:
        if (kind == Kind::Dec)
            return value;
        if (kind == Kind::Int)
            return QVariant::fromValue(Decimal::fromUnits(qint64(value.toInt()) * qint64(Decimal::scale)));
        if (const auto d = kind == Kind::Text ? Decimal::fromString(value.toString())
                                              : Decimal::fromDouble(toDouble(value, target, name)))
            return QVariant::fromValue(*d);
        // The throw also keeps control from falling into the DateTime case.
        unfit(value, target, name);
    case FieldType::DateTime:
        if (kind == Kind::DateTime)
            return value;
        if (kind == Kind::Text) {
            // Text matching none of wallClock's patterns throws; a match is read as wall-clock
            // UTC.
            if (const QDateTime dt = wallClock(value.toString().trimmed()); dt.isValid())
                return dt;
            unfit(value, target, name);
        }
        if (kind == Kind::Bool)
            unfit(value, target, name);
        return dateTimeFromDays(toDouble(value, target, name));
    case FieldType::Text:
    case FieldType::Memo:
        return valueText(value);
    case FieldType::Boolean:
        if (kind == Kind::Bool)
            return value;
        if (kind == Kind::Text) {
            const QString t = value.toString().trimmed();
            if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                return true;
            if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
                return false;
            unfit(value, target, name);
        }
        return toDouble(value, target, name) != 0;
    }
    return {};
}

} // namespace brevio
