/*
 * Turns a combo box into a lookup list over a client data set. bindLookupCombo wraps the data set
 * in a DataSetModel and puts an upper-casing proxy over it. It then attaches a LookupLink, which
 * moves the record when the entry changes and moves the entry when the record changes, using a
 * flag to stop the two from echoing. selectLookupKey scans the rows for a key and selects the
 * first match.
 */
#include "domains/lookupcombo.h"

#include "controls/messages.h"
#include "data/clientdataset.h"
#include "data/datasetmodel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QScopedValueRollback>

namespace brevio {

namespace {

class UpperCaseText : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex &index, int role) const override
    {
        const QVariant value = QIdentityProxyModel::data(index, role);
        // Only the displayed text is upper-cased; other roles pass through unchanged.
        return role == Qt::DisplayRole ? QVariant(value.toString().toUpper()) : value;
    }
};

/// Keeps the combo's entry and the current record in step, and turns the space bar, which a
/// plain combo box answers by dropping its list down, into one more character of the search.
class LookupLink : public QObject {
public:
    // The link is the combo's child, so it is destroyed with the combo.
    LookupLink(QComboBox *combo, TVantClientDataSet *list) : QObject(combo), m_combo(combo), m_list(list)
    {
        connect(combo, &QComboBox::currentIndexChanged, this, [this](int row) {
            // Row -1 means no entry is selected, which leaves the record where it is.
            if (row >= 0)
                messages::runReported(m_combo->window(), [&] { sync([&] { m_list->moveTo(row); }); });
        });
        connect(list, &TVantClientDataSet::currentChanged, this,
                [this] { sync([&] { m_combo->setCurrentIndex(m_list->currentRow()); }); });
        // The filter sees the combo's key presses before the combo does, so a space can be taken
        // from it.
        combo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Space || key->modifiers() != Qt::NoModifier)
            return false;
        QAbstractItemView *view = m_combo->view();
        // The view's current index is set to the combo's entry first, so the search starts from
        // that entry rather than from an earlier position.
        view->setCurrentIndex(m_combo->model()->index(m_combo->currentIndex(), m_combo->modelColumn()));
        view->keyboardSearch(key->text());
        if (view->currentIndex().isValid())
            m_combo->setCurrentIndex(view->currentIndex().row());
        // Returning true swallows the space, so the combo never drops its list down.
        return true;
    }

private:
    template <class Step> void sync(Step step)
    {
        if (m_syncing)
            return;
        // The flag stays set while step runs. A record move made by step emits currentChanged, and
        // that handler finds m_syncing true and returns instead of setting the index back.
        const QScopedValueRollback guard(m_syncing, true);
        step();
    }

    QComboBox *m_combo;
    TVantClientDataSet *m_list;
    bool m_syncing = false;
};

} // namespace

void bindLookupCombo(QComboBox *combo, TVantClientDataSet *list, const QString &listField)
{
    auto *model = new DataSetModel(list, combo);
    auto *upper = new UpperCaseText(combo);
    upper->setSourceModel(model);
    combo->setEditable(false);
    combo->setModel(upper);
    combo->setModelColumn(model->columnOf(listField));
    new LookupLink(combo, list);
}

void selectLookupKey(QComboBox *combo, TVantClientDataSet *list, const QString &keyField, const QVariant &key)
{
    const int field = list->fieldByName(keyField).index();
    // A linear scan in which the first record holding the key wins, so with duplicate keys the
    // lower row is selected.
    for (int row = 0; row < list->recordCount(); ++row)
        if (list->valueAt(row, field) == key) {
            list->moveTo(row);
            combo->setCurrentIndex(row);
            return;
        }
    combo->setCurrentIndex(-1);
}

} // namespace brevio
