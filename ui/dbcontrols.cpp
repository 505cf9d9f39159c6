#include "ui/dbcontrols.h"

#include "data/clientdataset.h"
#include "data/fieldvalue.h"
#include "data/values.h"

namespace brevio {

void followCurrentRecord(TVantClientDataSet *dataSet, QObject *receiver, const std::function<void()> &refresh)
{
    for (auto signal : {&TVantClientDataSet::opened, &TVantClientDataSet::closed, &TVantClientDataSet::rowsReset,
                        &TVantClientDataSet::currentChanged})
        QObject::connect(dataSet, signal, receiver, refresh);
    QObject::connect(dataSet, &TVantClientDataSet::rowChanged, receiver, refresh);
    refresh();
}

void FieldLink::bind(QWidget *control, TVantClientDataSet *dataSet, const QString &field, std::function<void()> refresh)
{
    m_dataSet = dataSet;
    m_field = field;
    followCurrentRecord(dataSet, control, refresh);
}

QVariant FieldLink::value() const
{
    if (!m_dataSet || !m_dataSet->isActive())
        return {};
    const int field = m_dataSet->fieldIndex(m_field);
    return field < 0 ? QVariant() : m_dataSet->currentValue(field);
}

DBTextEdit::DBTextEdit(const QString &name, QWidget *parent) : QLineEdit(parent)
{
    setObjectName(name);
    setReadOnly(true);
}

void DBTextEdit::bind(TVantClientDataSet *dataSet, const QString &field, bool upperCase)
{
    m_upper = upperCase;
    m_link.bind(this, dataSet, field, [this] { refresh(); });
}

void DBTextEdit::refresh()
{
    const QString text = valueText(m_link.value());
    setText(m_upper ? text.toUpper() : text);
    setCursorPosition(0);
}

DBCheckBox::DBCheckBox(const QString &name, const QString &caption, QWidget *parent) : QCheckBox(caption, parent)
{
    setObjectName(name);
    // Shown, never changed: neither the mouse nor the keyboard reaches it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void DBCheckBox::bind(TVantClientDataSet *dataSet, const QString &field)
{
    m_link.bind(this, dataSet, field, [this] { refresh(); });
}

void DBCheckBox::refresh()
{
    const QVariant v = m_link.value();
    setChecked(v.isValid() && v.toInt() == 1);
}

DBTimeEdit::DBTimeEdit(const QString &name, QWidget *parent) : QDateTimeEdit(parent)
{
    setObjectName(name);
    // Wall-clock values: no time zone may shift them.
    setTimeSpec(Qt::UTC);
    setDisplayFormat(QStringLiteral("HH:mm"));
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setReadOnly(true);
}

// Every time of day is a value, so "no value" cannot be a special minimum: it is a state of its own.
QString DBTimeEdit::textFromDateTime(const QDateTime &dateTime) const
{
    return m_blank ? QString() : QDateTimeEdit::textFromDateTime(dateTime);
}

void DBTimeEdit::bind(TVantClientDataSet *dataSet, const QString &field)
{
    m_link.bind(this, dataSet, field, [this] { refresh(); });
}

void DBTimeEdit::refresh()
{
    const QVariant v = m_link.value();
    m_blank = !v.isValid();
    setDateTime(m_blank ? QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC) : v.toDateTime());
    // The text follows the state even when the value itself did not change.
    lineEdit()->setText(textFromDateTime(dateTime()));
}

} // namespace brevio
