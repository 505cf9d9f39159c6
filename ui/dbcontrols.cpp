#include "ui/dbcontrols.h"

#include "data/clientdataset.h"
#include "data/fieldvalue.h"
#include "data/values.h"

namespace brevio {

void FieldLink::bind(QWidget *control, TVantClientDataSet *dataSet, const QString &field, std::function<void()> refresh)
{
    m_dataSet = dataSet;
    m_field = field;
    for (auto signal : {&TVantClientDataSet::opened, &TVantClientDataSet::closed, &TVantClientDataSet::rowsReset,
                        &TVantClientDataSet::currentChanged})
        QObject::connect(dataSet, signal, control, refresh);
    QObject::connect(dataSet, &TVantClientDataSet::rowChanged, control, refresh);
    refresh();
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
    // The zero date-time stands for "no value" and shows blank.
    setMinimumDateTime(QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC));
    setSpecialValueText(QStringLiteral(" "));
    setDateTime(minimumDateTime());
}

void DBTimeEdit::bind(TVantClientDataSet *dataSet, const QString &field)
{
    m_link.bind(this, dataSet, field, [this] { refresh(); });
}

void DBTimeEdit::refresh()
{
    const QVariant v = m_link.value();
    setDateTime(v.isValid() ? v.toDateTime() : minimumDateTime());
}

} // namespace brevio
