#pragma once
#include <QAbstractProxyModel>
#include <vector>

namespace brevio {

class DataSetModel;

/// A result set's rows ordered by one date-time field, newest first (null last, ties in the result set's order),
/// whatever order the server sent. It follows a DataSetModel, which changes its rows only by a reset and its values
/// only in place: those two are what it forwards; a source that inserts, removes or moves rows is not for it.
class NewestFirstModel : public QAbstractProxyModel {
    Q_OBJECT
public:
    NewestFirstModel(DataSetModel *source, const QString &field, QObject *parent = nullptr);

    QModelIndex mapToSource(const QModelIndex &proxy) const override;
    QModelIndex mapFromSource(const QModelIndex &source) const override;
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &) const override { return {}; }
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void resort();

    DataSetModel *m_source;
    int m_field;
    std::vector<int> m_order;    ///< row here → row of the result set
    std::vector<int> m_position; ///< row of the result set → row here
};

} // namespace brevio
