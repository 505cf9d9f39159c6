#pragma once
#include <QAbstractTableModel>
#include <QPointer>

class QItemSelectionModel;

namespace brevio {

class TVantClientDataSet;

/// A read-only table model over a result set: one row per visible record, one column per field.
/// Display text is formatted here only; the edit role gives the raw value (int, double, Decimal,
/// QDateTime, QString, bool). Row r is the result set's record r.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    /// Header role giving a column's field name, which stays when its caption changes.
    static constexpr int FieldNameRole = Qt::UserRole;

    explicit DataSetModel(TVantClientDataSet *dataSet, QObject *parent = nullptr);
    TVantClientDataSet *dataSet() const { return m_dataSet; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    /// Keeps the view's focused row and the current record in step, both ways: the result set owns the
    /// current row. A failure of the move a focus change asks for goes to the failure report. The
    /// selection may be over proxies of this model (a sort, a grid's filter): rows are mapped through them.
    void attachSelection(QItemSelectionModel *selection);
    /// The column of a field, or -1.
    int columnOf(const QString &fieldName) const;
    /// The result set's model a view's model shows, through any proxies (a sort, a filter); null if none.
    static DataSetModel *behind(const QAbstractItemModel *shown);
    /// Where an index of the model behind appears in the shown model; invalid where a proxy hides it.
    static QModelIndex shownIndexOf(const QAbstractItemModel *shown, const QModelIndex &own);

private:
    void reset();
    void followCurrent();
    int recordOf(const QModelIndex &shown) const;
    QModelIndex shownIndex(int record, int column) const;

    TVantClientDataSet *m_dataSet;
    QPointer<QItemSelectionModel> m_selection;
    int m_columns = 0;
    bool m_syncing = false;
};

} // namespace brevio
