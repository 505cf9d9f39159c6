/*
 * Presents a result set as a flat Qt table model and keeps a view's focused row in step with the
 * result set's current record. The result set's reset signals bracket a model reset, and its row
 * changes become dataChanged over the whole row. attachSelection ties in a selection model that
 * may sit on top of proxies: recordOf maps a focused index down to a record, and shownIndexOf maps
 * a record up to the shown model. m_syncing stops each direction of that sync from triggering the
 * other.
 */
#include "data/datasetmodel.h"
#include "data/clientdataset.h"
#include "data/failurereport.h"
#include "data/fieldvalue.h"
#include "data/values.h"

#include <QAbstractProxyModel>
#include <QItemSelectionModel>
#include <QScopedValueRollback>
#include <vector>

namespace brevio {

DataSetModel::DataSetModel(TVantClientDataSet *dataSet, QObject *parent)
    : QAbstractTableModel(parent), m_dataSet(dataSet), m_columns(int(dataSet->fields().size()))
{
    // beginResetModel and reset must bracket the result set's change, so views never read rows in
    // between.
    connect(dataSet, &TVantClientDataSet::rowsAboutToReset, this, &DataSetModel::beginResetModel);
    connect(dataSet, &TVantClientDataSet::rowsReset, this, &DataSetModel::reset);
    // Rows outside the current count are ignored, so a stale or negative row never reaches
    // index().
    connect(dataSet, &TVantClientDataSet::rowChanged, this, [this](int row) {
        if (row >= 0 && row < rowCount())
            emit dataChanged(index(row, 0), index(row, m_columns - 1));
    });
    connect(dataSet, &TVantClientDataSet::currentChanged, this, &DataSetModel::followCurrent);
}

void DataSetModel::reset()
{
    // The column count is re-read only here, inside the reset, so views never see the count change
    // without one.
    m_columns = int(m_dataSet->fields().size());
    endResetModel();
    followCurrent();
}

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_dataSet->recordCount();
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

int DataSetModel::columnOf(const QString &fieldName) const
{
    return m_dataSet->fieldIndex(fieldName);
}


QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    // Rejects indexes from other models or out of range before fields() is indexed by column.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const FieldDef &def = m_dataSet->fields()[size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole:
        return displayText(def, m_dataSet->valueAt(index.row(), index.column()));
    case Qt::EditRole:
        return m_dataSet->valueAt(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return isNumeric(def.type) ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    default:
        return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole && role != FieldNameRole)
        return {};
    // Vertical headers number rows from 1: row 0 shows 1. FieldNameRole gives nothing for them.
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (section < 0 || section >= m_columns)
        return {};
    const FieldDef &def = m_dataSet->fields()[size_t(section)];
    if (role == FieldNameRole)
        return def.name;
    // A field with no display label is captioned with its name.
    return def.displayLabel.isEmpty() ? def.name : def.displayLabel;
}

void DataSetModel::attachSelection(QItemSelectionModel *selection)
{
    // Cuts every connection from the previous selection to this model, so only the newest
    // selection moves records.
    if (m_selection)
        disconnect(m_selection, nullptr, this, nullptr);
    m_selection = selection;
    connect(selection, &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        // While followCurrent is setting the focus itself, this change is its own echo and must
        // not move the record again.
        if (m_syncing || !current.isValid())
            return;
        std::exception_ptr failure;
        {
            const QScopedValueRollback<bool> syncing(m_syncing, true);
            try {
                // The move can stand even when it throws, so the failure is held until the view
                // has been realigned.
                m_dataSet->moveTo(recordOf(current));
            } catch (...) {
                failure = std::current_exception(); // a detail's fetch: the move itself stands
            }
        }
        // The result set decides the current row; the view shows where it is before any report.
        followCurrent();
        if (failure)
            reportFailure(failure);
    });
    // A filter over the rows resets its own model; the focused row then shows the current record again.
    if (selection->model() != this)
        connect(selection->model(), &QAbstractItemModel::modelReset, this, &DataSetModel::followCurrent);
    followCurrent();
}

DataSetModel *DataSetModel::behind(const QAbstractItemModel *shown)
{
    // Strips proxies one by one down to the innermost source; null when that source is not a
    // DataSetModel.
    while (const auto *proxy = qobject_cast<const QAbstractProxyModel *>(shown))
        shown = proxy->sourceModel();
    return qobject_cast<DataSetModel *>(const_cast<QAbstractItemModel *>(shown));
}

QModelIndex DataSetModel::shownIndexOf(const QAbstractItemModel *shown, const QModelIndex &own)
{
    // Mapped up from this model, through each proxy in turn, to the one shown.
    std::vector<const QAbstractProxyModel *> chain;
    // Collected from the outermost proxy inward. For a sort over a filter over this model, chain
    // is [sort, filter], and mapping runs filter then sort.
    for (auto *proxy = qobject_cast<const QAbstractProxyModel *>(shown); proxy;
         proxy = qobject_cast<const QAbstractProxyModel *>(proxy->sourceModel()))
        chain.push_back(proxy);
    QModelIndex index = own;
    // Stops once a proxy hides the row, returning the invalid index.
    for (auto proxy = chain.rbegin(); proxy != chain.rend() && index.isValid(); ++proxy)
        index = (*proxy)->mapFromSource(index);
    return index;
}

int DataSetModel::recordOf(const QModelIndex &shown) const
{
    QModelIndex index = shown;
    while (const auto *proxy = qobject_cast<const QAbstractProxyModel *>(index.model()))
        index = proxy->mapToSource(index);
    return index.row();
}

QModelIndex DataSetModel::shownIndex(int record, int column) const
{
    // Only reached through followCurrent, which returns first when no selection is attached.
    return shownIndexOf(m_selection->model(), index(record, column));
}

void DataSetModel::followCurrent()
{
    if (!m_selection || m_syncing)
        return;
    const int row = m_dataSet->currentRow();
    // Keeps the view's current column, or column 0 when none is set (column -1).
    const QModelIndex shown = row < 0 ? QModelIndex() : shownIndex(row, qMax(0, m_selection->currentIndex().column()));
    // Comparing rows alone leaves the selection untouched when the focus is already on the
    // record's row.
    if (m_selection->currentIndex().isValid() && m_selection->currentIndex().row() == shown.row())
        return;
    m_syncing = true;
    if (!shown.isValid())
        m_selection->clearCurrentIndex();
    else
        m_selection->setCurrentIndex(shown, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_syncing = false;
}

} // namespace brevio
