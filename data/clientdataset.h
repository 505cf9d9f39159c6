#pragma once
#include "data/param.h"
#include "data/resulttable.h"
#include "data/values.h"

#include <QObject>
#include <QStringList>
#include <exception>
#include <functional>
#include <optional>

namespace brevio {

class Connection;
class TVantClientDataSet;

/// A declared field of a result set, read on the current record. Null, a closed result set and one
/// without rows read as 0, the zero date-time (0.0 = 30 Dec 1899) and the empty text.
class Field {
public:
    Field(const TVantClientDataSet *dataSet, int index) : m_dataSet(dataSet), m_index(index) {}
    int index() const { return m_index; }
    const FieldDef &def() const;
    const QString &fieldName() const { return def().name; }
    FieldType dataType() const { return def().type; }
    QString displayLabel() const;

    bool isNull() const;
    qint32 asInteger() const;
    double asFloat() const;
    double asDateTime() const;
    QString asString() const;
    bool asBoolean() const;
    Decimal asBCD() const;
    /// The natural form (int, double, Decimal, QDateTime, QString, bool); invalid when null.
    QVariant value() const;

private:
    const TVantClientDataSet *m_dataSet;
    int m_index;
};

/// An indexed property keyed by field name over a getter and a setter: ds.IntValue["CDVIAG"] = 3.
template<typename T, T (TVantClientDataSet::*Get)(const QString &) const, void (TVantClientDataSet::*Set)(const QString &, T)>
class FieldProperty {
public:
    explicit FieldProperty(TVantClientDataSet *ds) : m_ds(ds) {}
    class Ref {
    public:
        Ref(TVantClientDataSet *ds, QString name) : m_ds(ds), m_name(std::move(name)) {}
        operator T() const { return (m_ds->*Get)(m_name); }
        Ref &operator=(T v)
        {
            (m_ds->*Set)(m_name, v);
            return *this;
        }

    private:
        TVantClientDataSet *m_ds;
        QString m_name;
    };
    Ref operator[](const QString &name) const { return Ref(m_ds, name); }

private:
    TVantClientDataSet *m_ds;
};

/// The in-memory result set of one statement: named parameters, declared fields, rows held in typed
/// columns, a current record, ordering, a detail link and the edit state. Errors throw DataError.
class TVantClientDataSet : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit };
    /// Rows asked for on open: all, or none (the detail link then fetches per master record).
    static constexpr int allRows = -1;

    explicit TVantClientDataSet(Connection *connection, QObject *parent = nullptr);
    ~TVantClientDataSet() override;

    // --- definition ---
    /// The statement is read from sql/<root>.sql at each open.
    void setStatementRoot(const QString &root) { m_root = root; }
    void setCommandText(const QString &text) { m_commandText = text; }
    QString commandText() const;
    void setParams(std::vector<Param> params) { m_params = ParamList(std::move(params)); }
    ParamList &params() { return m_params; }
    const ParamList &params() const { return m_params; }
    /// Throws DataError naming the parameter when there is none of that name (case is ignored).
    Param &paramByName(const QString &name) { return m_params.paramByName(name); }
    /// Declared fields: at once when closed, announced as a reset of the rows; at the next open when open.
    void setFields(const FieldDefs &defs);
    const FieldDefs &fields() const { return m_table.fields; }
    void setIndexFieldNames(const QStringList &names);
    const QStringList &indexFieldNames() const { return m_indexFields; }
    /// Detail link: rows are narrowed to those whose index fields equal masterFields of the master's
    /// current record; with packet size 0 each master record's rows are fetched once, on demand.
    /// The master refreshes its details by a direct call once every listener heard of its change, so a
    /// failed fetch reaches the caller of the master's open or move, never a slot.
    void setMasterLink(TVantClientDataSet *master, const QStringList &masterFields);
    TVantClientDataSet *master() const { return m_master; }
    void setPacketSize(int rows) { m_packetSize = rows; }
    int packetSize() const { return m_packetSize; }
    void setBeforeOpen(std::function<void(TVantClientDataSet &)> handler) { m_beforeOpen = std::move(handler); }

    // --- life ---
    /// Runs the before-open handler, then the statement; the first row becomes current. Does nothing when open.
    void open();
    /// Drops the rows without contacting the server. Does nothing when closed.
    void close();
    bool isActive() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    /// An empty open result set: with a statement, its fields are those the statement describes (no rows
    /// fetched); without one, the declared fields as they stand.
    void CreateDataSet();

    // --- records (row: 0-based position among the visible rows) ---
    int recordCount() const { return int(m_view.size()); }
    bool isEmpty() const { return m_view.empty(); }
    bool hasCurrentRecord() const { return m_current >= 0; }
    int currentRow() const { return m_current; }
    /// 1-based number of the current record; 0 when there is none.
    int recNo() const { return m_current + 1; }
    void first() { moveTo(0); }
    void last() { moveTo(recordCount() - 1); }
    void next() { moveTo(m_current + 1); }
    void prior() { moveTo(m_current - 1); }
    /// Clamped to the visible rows; a pending edit is posted first. A detail's failed fetch throws
    /// after the move, which stands.
    void moveTo(int row);

    // --- fields ---
    int fieldIndex(const QString &name) const;
    /// Throws DataError naming the field when there is none of that name.
    Field fieldByName(const QString &name) const;
    Field field(int index) const { return Field(this, index); }
    /// The current record's value of a field (with its unsaved change), invalid when null or none.
    QVariant currentValue(int field) const;
    /// The value at a visible row, as held.
    QVariant valueAt(int row, int field) const;
    const Column &column(int field) const { return m_table.columns[size_t(field)]; }
    /// Storage row of a visible row.
    qsizetype storageRow(int row) const { return qsizetype(m_view[size_t(row)]); }
    /// Bytes held for the rows (columns and the visible-row index).
    qsizetype heldBytes() const;

    // --- editing ---
    void edit();
    void post();
    void cancel();

    // --- by-name accessors ---
    Decimal GetBCDValue(const QString &name) const;
    void SetBCDValue(const QString &name, Decimal value);
    bool GetBooleanValue(const QString &name) const;
    void SetBooleanValue(const QString &name, bool value);
    /// Signed count of ten-thousandths.
    qint64 GetCurrencyValue(const QString &name) const;
    void SetCurrencyValue(const QString &name, qint64 value);
    /// Days since 30 December 1899.
    double GetDateTimeValue(const QString &name) const;
    void SetDateTimeValue(const QString &name, double days);
    double GetFloatValue(const QString &name) const;
    void SetFloatValue(const QString &name, double value);
    qint32 GetIntValue(const QString &name) const;
    void SetIntValue(const QString &name, qint32 value);
    SqlTimeStamp GetSQLTimeStampValue(const QString &name) const;
    void SetSQLTimeStampValue(const QString &name, SqlTimeStamp value);
    QString GetStrValue(const QString &name) const;
    void SetStrValue(const QString &name, QString value);
    bool IsFieldNull(const QString &name) const;
    void ClearField(const QString &name);
    /// The value before the current record's unsaved change.
    QVariant OldValue(const QString &name) const;

    FieldProperty<Decimal, &TVantClientDataSet::GetBCDValue, &TVantClientDataSet::SetBCDValue> BCDValue{this};
    FieldProperty<bool, &TVantClientDataSet::GetBooleanValue, &TVantClientDataSet::SetBooleanValue> BooleanValue{this};
    FieldProperty<qint64, &TVantClientDataSet::GetCurrencyValue, &TVantClientDataSet::SetCurrencyValue> CurrencyValue{this};
    FieldProperty<double, &TVantClientDataSet::GetDateTimeValue, &TVantClientDataSet::SetDateTimeValue> DateTimeValue{this};
    FieldProperty<double, &TVantClientDataSet::GetFloatValue, &TVantClientDataSet::SetFloatValue> FloatValue{this};
    FieldProperty<qint32, &TVantClientDataSet::GetIntValue, &TVantClientDataSet::SetIntValue> IntValue{this};
    FieldProperty<SqlTimeStamp, &TVantClientDataSet::GetSQLTimeStampValue, &TVantClientDataSet::SetSQLTimeStampValue> SQLTimeStampValue{this};
    FieldProperty<QString, &TVantClientDataSet::GetStrValue, &TVantClientDataSet::SetStrValue> StrValue{this};

signals:
    void opened();
    void closed();
    /// The visible rows (or, closed, the fields) are about to be replaced as a whole; rowsReset follows, also
    /// when the change fails.
    void rowsAboutToReset();
    /// The visible rows were replaced as a whole (open, close, narrowing, a fetch on demand, fields declared
    /// while closed).
    void rowsReset();
    void currentChanged();
    /// A posted edit changed the values of a visible row.
    void rowChanged(int row);

private:
    int requireField(const QString &name) const;
    QVariant read(const QString &name, FieldType as) const;
    void write(const QString &name, const QVariant &value);
    void rebuildView();
    /// Announces the change, runs step (which replaces the rows and sets the current record), tells the
    /// listeners, then the details; the first failure is rethrown after all of them heard.
    template <class Step> void replaceRows(Step step, void (TVantClientDataSet::*announce)() = nullptr);
    void followMaster();
    /// Refreshes every detail, then rethrows failure or else the first detail's failure.
    void followDetails(std::exception_ptr failure = nullptr);
    void fetchForMaster();

    Connection *m_connection;
    QString m_root;
    QString m_commandText;
    ParamList m_params;
    FieldDefs m_declared;
    ResultTable m_table;
    std::vector<quint32> m_view;
    int m_current = -1;
    State m_state = State::Inactive;
    QStringList m_indexFields;
    TVantClientDataSet *m_master = nullptr;
    QStringList m_masterFields;
    std::vector<TVantClientDataSet *> m_details;
    int m_packetSize = allRows;
    std::function<void(TVantClientDataSet &)> m_beforeOpen;
    std::vector<std::optional<QVariant>> m_pending;
};

} // namespace brevio
