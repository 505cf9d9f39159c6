/*
 * Read-only widgets that mirror one field of the current record of a DataSetModel's result set.
 * Each registers a refresh closure with followCurrentRecord, and the closure reads either the
 * model's display text through currentText or, for the radio group, the raw value taken as an item
 * id. DBMemo keeps its source and field so that setCharacterCaseUpper can redraw right away.
 */
#include "history/boundcontrols.h"
#include "data/clientdataset.h"
#include "data/datasetmodel.h"
#include "ui/dbcontrols.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace brevio {

namespace {
/// A radio item that the operator can neither click nor key: it only shows the value.
class ShownRadioItem : public QRadioButton {
public:
    using QRadioButton::QRadioButton;
protected:
    // No point counts as a hit, so mouse clicks never toggle the item.
    bool hitButton(const QPoint &) const override { return false; }
};

// The field's value in the current record as the grids show it; empty without a current record.
QString currentText(const DataSetModel &source, const QString &field)
{
    const TVantClientDataSet *ds = source.dataSet();
    const int column = source.columnOf(field);
    // A field missing from the result set gives -1 and shows blank, as does the lack of a current
    // record.
    if (!ds->hasCurrentRecord() || column < 0)
        return {};
    // Reading through DisplayRole gives the same formatting the grids use.
    return source.data(source.index(ds->currentRow(), column), Qt::DisplayRole).toString();
}
} // namespace

ModelTextEdit::ModelTextEdit(const QString &name, DataSetModel *source, const QString &field, bool upperCase, QWidget *parent)
    : QLineEdit(parent)
{
    setObjectName(name);
    setReadOnly(true);
    followCurrentRecord(source->dataSet(), this, [this, source, field, upperCase] {
        const QString text = currentText(*source, field);
        setText(upperCase ? text.toUpper() : text);
        // The cursor goes back to the start, so long text shows from its beginning.
        setCursorPosition(0);
    });
}

DBMemo::DBMemo(QWidget *owner) : QPlainTextEdit(owner) {}

void DBMemo::setCharacterCaseUpper(bool upper)
{
    m_upper = upper;
    // Before bind there is no source to read, so only the flag is stored, and bind's refresh
    // applies it later.
    if (m_source) refresh();
}

void DBMemo::bind(DataSetModel *source, const QString &field)
{
    m_source = source;
    m_field = field;
    followCurrentRecord(source->dataSet(), this, [this] { refresh(); });
}

void DBMemo::refresh()
{
    const QString text = currentText(*m_source, m_field);
    setPlainText(m_upper ? text.toUpper() : text);
}

DBRadioGroup::DBRadioGroup(const QString &name, const QString &title, std::span<const char *const> items,
                           DataSetModel *source, const QString &field, QWidget *parent)
    : QGroupBox(title, parent), m_items(new QButtonGroup(this))
{
    setObjectName(name);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 4);
    layout->setSpacing(0);
    for (size_t i = 0; i < items.size(); ++i) {
        auto *item = new ShownRadioItem(QString::fromUtf8(items[i]), this);
        item->setObjectName(name + QStringLiteral("Item%1").arg(i));
        // NoFocus keeps keyboard input away, as hitButton does the mouse.
        item->setFocusPolicy(Qt::NoFocus);
        // The button id is the item's index, compared below with the field's integer value.
        m_items->addButton(item, int(i));
        layout->addWidget(item);
    }
    followCurrentRecord(source->dataSet(), this, [this, source, field] {
        const TVantClientDataSet *ds = source->dataSet();
        const int column = source->columnOf(field);
        const QVariant value = ds->hasCurrentRecord() && column >= 0 ? ds->currentValue(column) : QVariant();
        // A null value gives -1, which no button has, so every item clears; so does any value past
        // the last item, such as 7 with six items.
        const int selected = value.isValid() ? value.toInt() : -1;
        // Non-exclusive for the moment it takes to leave every item clear.
        m_items->setExclusive(false);
        for (QAbstractButton *item : m_items->buttons())
            item->setChecked(m_items->id(item) == selected);
        m_items->setExclusive(true);
    });
}

// checkedId is -1 while no item is checked.
int DBRadioGroup::selectedItem() const { return m_items->checkedId(); }

} // namespace brevio
