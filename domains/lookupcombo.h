#pragma once
#include <QString>
#include <QVariant>

class QComboBox;

namespace brevio {

class TVantClientDataSet;

/// Makes a fixed-list combo box a lookup list over a result set: one entry per record showing
/// listField in upper case, the selected entry being the result set's current record, both ways.
/// Typing searches the entries but never drops the list down. The result set's fields must be declared.
void bindLookupCombo(QComboBox *combo, TVantClientDataSet *list, const QString &listField);

/// Selects the entry whose keyField holds key, which makes its record current; when no record has
/// that key the combo shows no entry and the current record stays where it was.
void selectLookupKey(QComboBox *combo, TVantClientDataSet *list, const QString &keyField, const QVariant &key);

} // namespace brevio
