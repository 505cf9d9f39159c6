#pragma once
#include "grid/foldedtext.h"

#include <QAbstractProxyModel>
#include <string>
#include <string_view>
#include <vector>

namespace brevio {

/// The rows of a grid's model that contain a text, case- and accent-insensitive, in any of the given
/// columns. Without a text every row shows, as the source holds them. The rows' texts are folded once
/// and kept until the source changes; a text that contains the previous one only searches the rows
/// that matched it. A sort below keeps the filter on the same rows, in their new order; a new result set, rows
/// added or removed, or any other change of layout drop it.
class GridFilterModel : public QAbstractProxyModel {
    Q_OBJECT
public:
    explicit GridFilterModel(QObject *parent);

    void setSourceModel(QAbstractItemModel *source) override;
    /// Shows the rows containing text in one of columns (source sections); an empty text shows all.
    void setFilter(const QString &text, const std::vector<int> &columns);
    bool isFiltering() const { return !m_needle.empty(); }

    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;

signals:
    /// A change of the source's rows dropped the filter: every row shows again.
    void filterDropped();

private:
    void sourceReset();
    void sourceLayoutAboutToChange(QAbstractItemModel::LayoutChangeHint hint);
    void sourceLayoutChanged();
    void buildTexts();
    void dropTexts();
    /// The folded texts of source row: its columns' texts, each followed by a separator.
    std::string_view textOf(int row) const;
    int sourceRowCount() const;

    std::string m_needle; ///< folded, in UTF-8
    std::vector<int> m_columns;
    // Every source row's folded texts one after another, in UTF-8, read when a filter first needs them.
    std::string m_texts;
    std::vector<size_t> m_textEnds; ///< per source row, where its texts end in m_texts
    bool m_textsRead = false;
    std::vector<int> m_rows;       ///< source rows shown while filtering, ascending
    bool m_sortingBelow = false;   ///< the source's layout change under way only reorders its rows
    std::vector<QPersistentModelIndex> m_keptRows; ///< the rows shown, followed through a sort below
    QModelIndexList m_persistentHere;              ///< through a sort below: the indexes held on this model
    std::vector<QPersistentModelIndex> m_persistentBelow; ///< and where each lies in the source
    QList<QMetaObject::Connection> m_sourceConnections;
};

} // namespace brevio
