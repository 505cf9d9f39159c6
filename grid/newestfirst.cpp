/*
 * Shows a DataSetModel's rows sorted newest first by one date-time column through two index
 * vectors: m_order maps a row here to a source row, and m_position maps a source row back. resort
 * rebuilds both from the column's raw day numbers, once at construction and again inside every
 * source reset, between beginResetModel and endResetModel, so views never pair the old mapping
 * with the new rows. Value changes are passed on one source row at a time through m_position.
 */
#include "grid/newestfirst.h"
#include "data/clientdataset.h"
#include "data/datasetmodel.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace brevio {

NewestFirstModel::NewestFirstModel(DataSetModel *source, const QString &field, QObject *parent)
    : QAbstractProxyModel(parent), m_source(source), m_field(-1)
{
    QAbstractProxyModel::setSourceModel(source);
    // The reset begins when the source's does, so attached views drop their indexes before the
    // vectors are rebuilt.
    connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(source, &QAbstractItemModel::modelReset, this, [this, field] {
        // The column is looked up again because a reset may bring a result set with other columns;
        // -1 makes resort leave the source order.
        m_field = m_source->columnOf(field);
        resort();
        endResetModel();
    });
    connect(source, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &from, const QModelIndex &to) {
        // Each row is mapped on its own, because source rows that are next to each other can land
        // far apart here, so one source range may become several signals.
        for (int row = from.row(); row <= to.row(); ++row)
            emit dataChanged(index(m_position[size_t(row)], from.column()), index(m_position[size_t(row)], to.column()));
    });
    m_field = source->columnOf(field);
    resort();
}

void NewestFirstModel::resort()
{
    const TVantClientDataSet *ds = m_source->dataSet();
    const int rows = m_source->rowCount();
    m_order.resize(size_t(rows));
    std::iota(m_order.begin(), m_order.end(), 0);
    if (m_field >= 0 && rows > 1) {
        // The raw days of the date-time column: a long history has a hundred thousand rows, and mostly arrives
        // newest first already, which one pass tells.
        const Column &column = ds->column(m_field);
        // A null date counts as negative infinity, so the descending comparison puts null rows
        // last.
        auto day = [&](int r) { return column.numberAt(ds->storageRow(r)).value_or(-std::numeric_limits<double>::infinity()); };
        int r = 1;
        // Stops at the first row newer than the one before it: days 45000, 44999, 45001 stop at r
        // = 2, so a sort follows; an already descending column lets r reach rows and keeps the
        // identity order.
        for (double previous = day(0); r < rows; ++r) {
            const double current = day(r);
            if (current > previous)
                break;
            previous = current;
        }
        if (r < rows) {
            // The keys are read once, so the sort's comparisons never go back to storage;
            // stable_sort keeps equal days in result-set order.
            std::vector<double> key(static_cast<size_t>(rows));
            for (int k = 0; k < rows; ++k)
                key[size_t(k)] = day(k);
            std::stable_sort(m_order.begin(), m_order.end(), [&key](int a, int b) { return key[size_t(a)] > key[size_t(b)]; });
        }
    }
    m_position.resize(size_t(rows));
    // Inverts m_order: an m_order of {2, 0, 1} gives an m_position of {1, 2, 0}.
    for (int r = 0; r < rows; ++r) m_position[size_t(m_order[size_t(r)])] = r;
}

QModelIndex NewestFirstModel::mapToSource(const QModelIndex &proxy) const
{
    // A row past the vectors gives an invalid index instead of reading out of range.
    if (!proxy.isValid() || proxy.row() >= int(m_order.size())) return {};
    return m_source->index(m_order[size_t(proxy.row())], proxy.column());
}

QModelIndex NewestFirstModel::mapFromSource(const QModelIndex &source) const
{
    if (!source.isValid() || source.row() >= int(m_position.size())) return {};
    return index(m_position[size_t(source.row())], source.column());
}

QModelIndex NewestFirstModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return {};
    return createIndex(row, column);
}

int NewestFirstModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_order.size()); }

int NewestFirstModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_source->columnCount(); }

QVariant NewestFirstModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return m_source->headerData(section, orientation, role);
}

} // namespace brevio
