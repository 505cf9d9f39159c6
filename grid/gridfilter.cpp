#include "grid/gridfilter.h"

#include <algorithm>
#include <functional>

namespace brevio {

namespace {
// Between the columns of a row: no typed text holds it, so no match runs from one column into the next.
constexpr char columnSeparator = '\x1f';
} // namespace

GridFilterModel::GridFilterModel(QObject *parent) : QAbstractProxyModel(parent) {}

void GridFilterModel::setSourceModel(QAbstractItemModel *source)
{
    const bool wasFiltering = isFiltering();
    beginResetModel();
    for (const auto &c : std::as_const(m_sourceConnections))
        disconnect(c);
    QAbstractProxyModel::setSourceModel(source);
    m_needle.clear();
    dropTexts();
    m_rows.clear();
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
                dropTexts();
                isFiltering() ? sourceReset() : endInsertRows();
            }),
            connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                    [this](const QModelIndex &, int first, int last) {
                        isFiltering() ? beginResetModel() : beginRemoveRows({}, first, last);
                    }),
            connect(source, &QAbstractItemModel::rowsRemoved, this, [this] {
                dropTexts();
                isFiltering() ? sourceReset() : endRemoveRows();
            }),
            connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this,
                    [this](const QList<QPersistentModelIndex> &, LayoutChangeHint hint) {
                        sourceLayoutAboutToChange(hint);
                    }),
            connect(source, &QAbstractItemModel::layoutChanged, this, &GridFilterModel::sourceLayoutChanged),
            connect(source, &QAbstractItemModel::dataChanged, this,
                    [this](const QModelIndex &from, const QModelIndex &to) {
                        dropTexts();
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
    dropTexts();
    m_rows.clear();
    m_needle.clear(); // a new result set starts unfiltered; the grid closes its filter line
    endResetModel();
    if (wasFiltering)
        emit filterDropped();
}

void GridFilterModel::sourceLayoutAboutToChange(QAbstractItemModel::LayoutChangeHint hint)
{
    dropTexts();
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
        m_rows = std::move(rows);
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

void GridFilterModel::dropTexts()
{
    m_texts.clear();
    m_textEnds.clear();
    m_textsRead = false;
}

void GridFilterModel::buildTexts()
{
    const QAbstractItemModel *source = sourceModel();
    const int rows = sourceRowCount();
    dropTexts();
    m_textEnds.reserve(size_t(rows));
    m_texts.reserve(size_t(rows) * 16 * m_columns.size()); // grown as needed beyond a short cell each
    for (int row = 0; row < rows; ++row) {
        for (int column : m_columns) {
            const QVariant value = source->index(row, column).data(Qt::DisplayRole);
            // Text is read where the variant holds it; anything else is turned into text first.
            if (value.typeId() == QMetaType::QString)
                appendFoldedUtf8(*static_cast<const QString *>(value.constData()), m_texts);
            else
                appendFoldedUtf8(value.toString(), m_texts);
            m_texts += columnSeparator;
        }
        m_textEnds.push_back(m_texts.size());
    }
    m_textsRead = true;
}

std::string_view GridFilterModel::textOf(int row) const
{
    const size_t from = row == 0 ? 0 : m_textEnds[size_t(row - 1)];
    return std::string_view(m_texts).substr(from, m_textEnds[size_t(row)] - from);
}

void GridFilterModel::setFilter(const QString &text, const std::vector<int> &columns)
{
    std::string needle;
    appendFoldedUtf8(text.trimmed(), needle);
    if (columns != m_columns)
        dropTexts();
    const bool narrower = !m_needle.empty() && needle.find(m_needle) != std::string::npos && columns == m_columns && m_textsRead;
    m_columns = columns;
    beginResetModel();
    if (!needle.empty() && !m_textsRead)
        buildTexts();
    if (!needle.empty()) {
        // A needle of a few bytes gets its search table made once for every row rather than once for each; one
        // or two are found fastest byte by byte.
        const std::boyer_moore_horspool_searcher searcher(needle.begin(), needle.end());
        const auto find = [&](std::string_view in, size_t from) {
            if (needle.size() < 3)
                return in.find(needle, from);
            const auto at = std::search(in.begin() + std::ptrdiff_t(from), in.end(), searcher);
            return at == in.end() ? std::string_view::npos : size_t(at - in.begin());
        };
        std::vector<int> rows;
        if (narrower) {
            for (int row : m_rows)
                if (find(textOf(row), 0) != std::string_view::npos)
                    rows.push_back(row);
        } else {
            // One pass over every row's texts at once: each match names its row, and the search goes on from
            // the next row.
            const auto ends = m_textEnds.begin();
            for (size_t at = find(m_texts, 0); at != std::string_view::npos;) {
                const auto end = std::upper_bound(ends, m_textEnds.end(), at);
                rows.push_back(int(end - ends));
                at = find(m_texts, *end);
            }
        }
        m_rows = std::move(rows);
    } else {
        m_rows.clear();
    }
    m_needle = std::move(needle);
    endResetModel();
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
    if (!isFiltering())
        return createIndex(sourceIndex.row(), sourceIndex.column());
    // The rows shown stand in source order: a source row is found among them by halves.
    const auto at = std::lower_bound(m_rows.begin(), m_rows.end(), sourceIndex.row());
    return at == m_rows.end() || *at != sourceIndex.row() ? QModelIndex() : createIndex(int(at - m_rows.begin()), sourceIndex.column());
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
