#pragma once
#include "data/fielddef.h"

#include <QVariant>

namespace brevio {

/// Converts a value in its natural form (int, double, Decimal, QDateTime in UTC as wall clock, QString, bool)
/// to the natural form of another field type; null stays null. Throws DataError naming the field when the
/// value has no such form (text that is no number, a date-time read as an integer).
QVariant convertValue(FieldType target, const QVariant &value, const QString &fieldName);

/// The text a value reads as: numbers in C form, date-times as "dd/MM/yyyy HH:mm:ss" (the date alone at midnight).
QString valueText(const QVariant &value);

/// The text a field's value is shown as, in the grids and the data-aware controls: its display format when
/// it has one, else valueText; numbers as the user's locale writes them, without grouping, a single-precision
/// float with its own shortest digits and a double with at most 15 significant digits.
QString displayText(const FieldDef &def, const QVariant &value);

} // namespace brevio
