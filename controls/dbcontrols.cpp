/*
 * Read-only widgets that show one field of a TVantClientDataSet's current row. Each holds a
 * FieldLink, whose bind connects the data set's signals to the widget's refresh and calls it once.
 * Refresh then reads the field through the link's value() or text(), and nothing is ever written
 * back to the data set. Before binding, or while the data set is not active, the link yields an
 * invalid value or empty text, so the widgets show blank.
 */
#include "controls/dbcontrols.h"

#include "data/clientdataset.h"
#include "data/fieldvalue.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace brevio {

namespace {
/// A radio item that only shows the value.
class ShownRadioItem : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    // No point counts as a hit, so a click never toggles the item.
    bool hitButton(const QPoint &) const override { return false; }
};
} // namespace

void FieldLink::bind(QWidget *control, TVantClientDataSet *dataSet, const QString &field, std::function<void()> refresh)
{
    m_dataSet = dataSet;
    m_field = field;
    // The control is the connection's context, so the connections end when the widget is
    // destroyed.
    for (auto signal : {&TVantClientDataSet::opened, &TVantClientDataSet::closed, &TVantClientDataSet::rowsReset,
                        &TVantClientDataSet::currentChanged})
        QObject::connect(dataSet, signal, control, refresh);
    QObject::connect(dataSet, &TVantClientDataSet::rowChanged, control, refresh);
    // Refreshing at once shows the current state without waiting for the next signal.
    refresh();
}

int FieldLink::fieldIndex() const
{
    // -1 when unbound or inactive. This makes value() return an invalid QVariant and text() an
    // empty string.
    return m_dataSet && m_dataSet->isActive() ? m_dataSet->fieldIndex(m_field) : -1;
}

QVariant FieldLink::value() const
{
    const int field = fieldIndex();
    return field < 0 ? QVariant() : m_dataSet->currentValue(field);
}

QString FieldLink::text() const
{
    const int field = fieldIndex();
    // Formatted through displayText with the field's own definition, not by converting the variant
    // directly.
    return field < 0 ? QString() : displayText(m_dataSet->fields()[size_t(field)], m_dataSet->currentValue(field));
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
    const QString text = m_link.text();
    // Upper-casing is applied to the already formatted text.
    setText(m_upper ? text.toUpper() : text);
    // Putting the cursor at 0 keeps the start of a long value in view.
    setCursorPosition(0);
}

DBMemo::DBMemo(const QString &name, QWidget *parent) : QPlainTextEdit(parent)
{
    setObjectName(name);
    // A typed text could never be saved and would be lost at the next move.
    setReadOnly(true);
}

void DBMemo::bind(TVantClientDataSet *dataSet, const QString &field, bool upperCase)
{
    m_upper = upperCase;
    m_link.bind(this, dataSet, field, [this] { refresh(); });
}

void DBMemo::refresh()
{
    const QString text = m_link.text();
    setPlainText(m_upper ? text.toUpper() : text);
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
    // Only exactly 1 counts as checked, while null, 0, 2 and anything else show clear.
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
    // m_blank is set before setDateTime, which redraws the text through textFromDateTime.
    m_blank = !v.isValid();
    // For a missing value a fixed placeholder is held, and textFromDateTime hides it.
    setDateTime(m_blank ? QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC) : v.toDateTime());
    // The text follows the state even when the value itself did not change.
    lineEdit()->setText(textFromDateTime(dateTime()));
}

DBRadioGroup::DBRadioGroup(const QString &name, const QString &title, std::span<const char *const> items,
                           QWidget *parent)
    : QGroupBox(title, parent), m_items(new QButtonGroup(this))
{
    setObjectName(name);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 4);
    layout->setSpacing(0);
    for (size_t i = 0; i < items.size(); ++i) {
        auto *item = new ShownRadioItem(QString::fromUtf8(items[i]), this);
        item->setObjectName(name + QStringLiteral("Item%1").arg(i));
        item->setFocusPolicy(Qt::NoFocus);
        // Each id is the item's position, so a field value of 2 selects the third item.
        m_items->addButton(item, int(i));
        layout->addWidget(item);
    }
}

void DBRadioGroup::bind(TVantClientDataSet *dataSet, const QString &field)
{
    m_link.bind(this, dataSet, field, [this] { refresh(); });
}

void DBRadioGroup::refresh()
{
    const QVariant value = m_link.value();
    // An invalid value becomes -1, which matches no id, so every item ends up clear.
    const int selected = value.isValid() ? value.toInt() : -1;
    // Non-exclusive for the moment it takes to leave every item clear.
    m_items->setExclusive(false);
    for (QAbstractButton *item : m_items->buttons())
        item->setChecked(m_items->id(item) == selected);
    m_items->setExclusive(true);
}

// checkedId is -1 when no item is checked.
int DBRadioGroup::selectedItem() const { return m_items->checkedId(); }

} // namespace brevio
