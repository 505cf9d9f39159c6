#include "grid/gridfilter.h"

#include <algorithm>

namespace brevio {

QString foldedText(const QString &text)
{
    QString folded;
    folded.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            folded += QChar(c.toLower());
            continue;
        }
        for (const QChar part : QString(c).normalized(QString::NormalizationForm_D))
            if (part.category() != QChar::Mark_NonSpacing)
                folded += part.toCaseFolded();
    }
    return folded;
}

GridFilterModel::GridFilterModel(QObject *parent) : QAbstractProxyModel(parent) {}

void GridFilterModel::setSourceModel(QAbstractItemModel *source)
{
    const bool wasFiltering = isFiltering();
    beginResetModel();
    for (const auto &c : std::as_const(m_sourceConnections))
        disconnect(c);
    QAbstractProxyModel::setSourceModel(source);
    m_needle.clear();
    m_texts.clear();
    m_rows.clear();
    m_proxyOf.clear();
    if (source) {
        // Any change of the rows puts the filter's texts out of date: they are read again when next needed.
        // Unfiltered, rows pass one to one; filtered, a change of the rows drops the filter. A sort only moves
        // rows, so the filter stays on the rows it kept.
        m_sourceConnections = {
            connect(source, &QAbstractItemModel::modelAboutToBeReset, this, &GridFilterModel::beginResetModel),
            connect(source, &QAbstractItemModel::modelReset, this, &GridFilterModel::sourceReset),
            connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this,
                    [this](const QModelIndex &, int first, int last) {
                        isFiltering() ? beginResetModel() : beginInsertRows({}, first, last);
                    }),
            connect(source, &QAbstractItemModel::rowsInserted, this, [this] {
                m_texts.clear();
                isFiltering() ? sourceReset() : endInsertRows();
            }),
            connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                    [this](const QModelIndex &, int first, int last) {
                        isFiltering() ? beginResetModel() : beginRemoveRows({}, first, last);
                    }),
            connect(source, &QAbstractItemModel::rowsRemoved, this, [this] {
                m_texts.clear();
                isFiltering() ? sourceReset() : endRemoveRows();
            }),
            connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this,
                    [this](const QList<QPersistentModelIndex> &, LayoutChangeHint hint) {
                        sourceLayoutAboutToChange(hint);
                    }),
            connect(source, &QAbstractItemModel::layoutChanged, this, &GridFilterModel::sourceLayoutChanged),
            connect(source, &QAbstractItemModel::dataChanged, this,
                    [this](const QModelIndex &from, const QModelIndex &to) {
                        m_texts.clear();
                        for (int row = from.row(); row <= to.row(); ++row)
                            if (const QModelIndex shown = mapFromSource(from.siblingAtRow(row)); shown.isValid())
                                emit dataChanged(shown, shown.siblingAtColumn(to.column()));
                    }),
            connect(source, &QAbstractItemModel::headerDataChanged, this, &GridFilterModel::headerDataChanged),
        };
    }
    endResetModel();
    if (wasFiltering)
        emit filterDropped();
}

void GridFilterModel::sourceReset()
{
    const bool wasFiltering = isFiltering();
    m_texts.clear();
    m_rows.clear();
    m_proxyOf.clear();
    m_needle.clear(); // a new result set starts unfiltered; the grid closes its filter line
    endResetModel();
    if (wasFiltering)
        emit filterDropped();
}

void GridFilterModel::sourceLayoutAboutToChange(QAbstractItemModel::LayoutChangeHint hint)
{
    m_texts.clear();
    // Another change of layout may move the columns the filter reads, or change the rows themselves: the
    // filter then gives way as for a new result set.
    m_sortingBelow = hint == VerticalSortHint;
    if (!m_sortingBelow) {
        beginResetModel();
        return;
    }
    emit layoutAboutToBeChanged({}, VerticalSortHint);
    const QAbstractItemModel *source = sourceModel();
    m_keptRows.clear();
    if (isFiltering())
        for (int row : m_rows)
            m_keptRows.emplace_back(source->index(row, 0));
    m_persistentHere = persistentIndexList();
    m_persistentBelow.clear();
    for (const QModelIndex &here : std::as_const(m_persistentHere))
        m_persistentBelow.emplace_back(mapToSource(here));
}

void GridFilterModel::sourceLayoutChanged()
{
    if (!m_sortingBelow) {
        sourceReset();
        return;
    }
    m_sortingBelow = false;
    if (isFiltering()) {
        std::vector<int> rows;
        for (const QPersistentModelIndex &kept : m_keptRows)
            if (kept.isValid())
                rows.push_back(kept.row());
        std::sort(rows.begin(), rows.end());
        showRows(std::move(rows));
    }
    QModelIndexList moved;
    moved.reserve(m_persistentHere.size());
    for (const QPersistentModelIndex &below : m_persistentBelow)
        moved << mapFromSource(below);
    changePersistentIndexList(m_persistentHere, moved);
    m_keptRows.clear();
    m_persistentHere.clear();
    m_persistentBelow.clear();
    emit layoutChanged({}, VerticalSortHint);
}

int GridFilterModel::sourceRowCount() const { return sourceModel() ? sourceModel()->rowCount() : 0; }

void GridFilterModel::buildTexts()
{
    const QAbstractItemModel *source = sourceModel();
    const int rows = sourceRowCount();
    m_texts.assign(size_t(rows), QString());
    for (int row = 0; row < rows; ++row) {
        QString line;
        for (int column : m_columns)
            line += source->index(row, column).data(Qt::DisplayRole).toString() + QChar(u'\x1f');
        m_texts[size_t(row)] = foldedText(line);
    }
}

void GridFilterModel::setFilter(const QString &text, const std::vector<int> &columns)
{
    const QString needle = foldedText(text.trimmed());
    if (columns != m_columns)
        m_texts.clear();
    const bool narrower = !m_needle.isEmpty() && needle.contains(m_needle) && columns == m_columns && !m_texts.empty();
    m_columns = columns;
    beginResetModel();
    if (!needle.isEmpty() && m_texts.empty())
        buildTexts();
    if (!needle.isEmpty()) {
        std::vector<int> rows;
        const auto test = [&](int row) {
            if (m_texts[size_t(row)].contains(needle))
                rows.push_back(row);
        };
        if (narrower)
            for (int row : m_rows)
                test(row);
        else
            for (int row = 0; row < sourceRowCount(); ++row)
                test(row);
        showRows(std::move(rows));
    } else {
        m_rows.clear();
        m_proxyOf.clear();
    }
    m_needle = needle;
    endResetModel();
}

void GridFilterModel::showRows(std::vector<int> rows)
{
    m_rows = std::move(rows);
    m_proxyOf.assign(size_t(sourceRowCount()), -1);
    for (size_t i = 0; i < m_rows.size(); ++i)
        m_proxyOf[size_t(m_rows[i])] = int(i);
}

QModelIndex GridFilterModel::mapToSource(const QModelIndex &proxyIndex) const
{
    if (!proxyIndex.isValid() || !sourceModel())
        return {};
    const int row = isFiltering() ? m_rows[size_t(proxyIndex.row())] : proxyIndex.row();
    return sourceModel()->index(row, proxyIndex.column());
}

QModelIndex GridFilterModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    if (!sourceIndex.isValid())
        return {};
    const int row = isFiltering() ? m_proxyOf[size_t(sourceIndex.row())] : sourceIndex.row();
    return row < 0 ? QModelIndex() : createIndex(row, sourceIndex.column());
}

QModelIndex GridFilterModel::index(int row, int column, const QModelIndex &parent) const
{
    return hasIndex(row, column, parent) ? createIndex(row, column) : QModelIndex();
}

QVariant GridFilterModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal)
        return sourceModel() ? sourceModel()->headerData(section, orientation, role) : QVariant();
    return QAbstractProxyModel::headerData(section, orientation, role);
}

QModelIndex GridFilterModel::parent(const QModelIndex &) const { return {}; }

int GridFilterModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return isFiltering() ? int(m_rows.size()) : sourceRowCount();
}

int GridFilterModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !sourceModel() ? 0 : sourceModel()->columnCount();
}

} // namespace brevio
