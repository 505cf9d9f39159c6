/*
 * Implements a result set held in a ResultTable of typed columns, with m_view listing the storage
 * rows that are visible after master narrowing and ordering, and m_current a position in m_view
 * rather than a storage row. Every wholesale change runs through replaceRows, which brackets the
 * step with rowsAboutToReset and rowsReset, emits currentChanged, then refreshes the details by
 * direct call and rethrows the first failure only after all of them ran. Edits are staged in
 * m_pending, one optional per field, until post writes them into the columns. Field is a handle of
 * set and index that reads the current record through convertValue.
 */
#include "data/clientdataset.h"
#include "data/connection.h"
#include "data/dataerror.h"
#include "data/execute.h"
#include "data/fieldvalue.h"
#include "sql/statement.h"

#include <algorithm>

namespace brevio {

// ---- Field ----

const FieldDef &Field::def() const { return m_dataSet->fields()[size_t(m_index)]; }
QString Field::displayLabel() const { return def().displayLabel.isEmpty() ? def().name : def().displayLabel; }
QVariant Field::value() const { return m_dataSet->currentValue(m_index); }
// Null is an invalid QVariant, which currentValue also returns when there is no current record.
bool Field::isNull() const { return !value().isValid(); }
qint32 Field::asInteger() const { return convertValue(FieldType::Integer, value(), fieldName()).toInt(); }
double Field::asFloat() const { return convertValue(FieldType::Float, value(), fieldName()).toDouble(); }
QString Field::asString() const { return convertValue(FieldType::Text, value(), fieldName()).toString(); }
bool Field::asBoolean() const { return convertValue(FieldType::Boolean, value(), fieldName()).toBool(); }
Decimal Field::asBCD() const { return convertValue(FieldType::BCD, value(), fieldName()).value<Decimal>(); }
double Field::asDateTime() const
{
    // In Edit a pending value may replace the stored one, so that case goes through convertValue
    // instead of the raw column read.
    if (dataType() == FieldType::DateTime && m_dataSet->state() != TVantClientDataSet::State::Edit)
        return m_dataSet->hasCurrentRecord() && !isNull()
                   ? m_dataSet->column(m_index).fixedAt<double>(m_dataSet->storageRow(m_dataSet->currentRow()))
                   : 0.0; // kept as held, finer than milliseconds
    // An invalid converted value, as for null, reads as 0.0.
    const QVariant v = convertValue(FieldType::DateTime, value(), fieldName());
    return v.isValid() ? daysFromDateTime(v.toDateTime()) : 0.0;
}

// ---- definition ----

TVantClientDataSet::TVantClientDataSet(Connection *connection, QObject *parent)
    : QObject(parent), m_connection(connection)
{
}

TVantClientDataSet::~TVantClientDataSet()
{
    // Unlinks from the master and clears each detail's back pointer, so neither side keeps a
    // pointer to this destroyed set.
    setMasterLink(nullptr, {});
    for (TVantClientDataSet *detail : m_details)
        detail->m_master = nullptr;
}

QString TVantClientDataSet::commandText() const
{
    // Explicit command text wins over the root; with neither, the empty text is returned.
    // Otherwise the statement file is read again on every call.
    if (!m_commandText.isEmpty() || m_root.isEmpty())
        return m_commandText;
    try {
        return sql::statementText(m_root);
    } catch (const std::runtime_error &e) {
        // Statement reading errors reach callers as DataError, like every other failure of this
        // class.
        throw DataError(QString::fromUtf8(e.what()));
    }
}

void TVantClientDataSet::setFields(const FieldDefs &defs)
{
    m_declared = defs;
    // While open only m_declared changes; open copies it into m_table at the next open.
    if (isActive())
        return;
    // The listeners size themselves by the fields, so new ones replace the (empty) rows as a whole.
    emit rowsAboutToReset();
    m_table.reset(defs);
    emit rowsReset();
}

void TVantClientDataSet::setIndexFieldNames(const QStringList &names)
{
    m_indexFields = names;
    if (!isActive())
        return;
    // Posting first writes the edit to the row it was made on before the view order changes.
    post(); // the pending edit belongs to the current row, which the new order moves
    replaceRows([this] {
        // The old position would index a view that rebuildView clears first, so it is reset in
        // case rebuildView throws on an unknown index field.
        m_current = -1;
        rebuildView();
        m_current = isEmpty() ? -1 : 0;
    });
}

void TVantClientDataSet::setMasterLink(TVantClientDataSet *master, const QStringList &masterFields)
{
    // Leaves the old master's list before joining the new one; passing nullptr only unlinks. The
    // view is not rebuilt here.
    if (m_master)
        std::erase(m_master->m_details, this);
    m_master = master;
    m_masterFields = masterFields;
    if (m_master)
        m_master->m_details.push_back(this);
}

// ---- life ----

void TVantClientDataSet::open()
{
    // An open set is not queried again; close it first to refresh.
    if (isActive())
        return;
    // Runs before any reset is announced, so it can still set parameters.
    if (m_beforeOpen)
        m_beforeOpen(*this);
    replaceRows([this] {
        m_table.reset(m_declared);
        try {
            // With packet size 0 the fetch flag is false, as in CreateDataSet, so a detail opens
            // without rows and fetchForMaster fills in those of the master's current record.
            executeInto(*m_connection, commandText(), m_params, m_table, m_packetSize != 0, objectName());
            m_state = State::Browse;
            rebuildView();
            fetchForMaster();
        } catch (...) {
            // Failure leaves the set closed with empty rows; replaceRows still emits rowsReset and
            // currentChanged but not opened, then rethrows.
            m_state = State::Inactive;
            m_table.reset(m_declared);
            std::vector<quint32>().swap(m_view);
            throw;
        }
        m_current = isEmpty() ? -1 : 0;
    }, &TVantClientDataSet::opened);
}

void TVantClientDataSet::close()
{
    if (!isActive())
        return;
    replaceRows([this] {
        // A pending edit is dropped, not posted.
        m_pending.clear();
        m_table.clearRows();
        std::vector<quint32>().swap(m_view);
        m_current = -1;
        m_state = State::Inactive;
    }, &TVantClientDataSet::closed);
}

void TVantClientDataSet::CreateDataSet()
{
    close();
    const QString text = commandText();
    if (!text.isEmpty()) {
        ResultTable described;
        // The statement runs with the fetch flag false, as for a detail at open, and the fields it
        // describes replace the declared ones.
        executeInto(*m_connection, text, m_params, described, false, objectName());
        m_declared = described.fields;
    }
    replaceRows([this] {
        m_table.reset(m_declared);
        m_state = State::Browse;
        rebuildView();
        // No current record, even though the set is open.
        m_current = -1;
    }, &TVantClientDataSet::opened);
}

// ---- visible rows and the detail link ----

void TVantClientDataSet::rebuildView()
{
    // Example: a detail ordered by CDDOC and linked on CDDOC, with master value 7, keeps only the
    // rows whose CDDOC equals 7 converted to the detail column's type, so QVariant equality
    // compares like types; it then sorts them by CDDOC.
    m_view.clear();
    const qsizetype rows = m_table.rowCount();
    std::vector<std::pair<int, QVariant>> keys; // detail field, master value
    if (m_master) {
        // Rows held for earlier documents must not pass for a list that is closed or empty.
        if (!m_master->isActive() || !m_master->hasCurrentRecord())
            return;
        // Index fields and master fields are paired by position; entries beyond the shorter list
        // are ignored.
        for (qsizetype i = 0; i < m_indexFields.size() && i < m_masterFields.size(); ++i) {
            const int f = requireField(m_indexFields[i]);
            const QVariant masterValue = m_master->currentValue(m_master->requireField(m_masterFields[i]));
            keys.emplace_back(f, convertValue(m_table.fields[size_t(f)].type, masterValue, m_indexFields[i]));
        }
    }
    m_view.reserve(size_t(rows));
    for (qsizetype r = 0; r < rows; ++r) {
        bool match = true;
        for (const auto &[f, key] : keys)
            match = match && m_table.columns[size_t(f)].valueAt(r) == key;
        if (match)
            m_view.push_back(quint32(r));
    }
    if (m_indexFields.isEmpty())
        return;
    std::vector<int> order;
    for (const QString &name : m_indexFields)
        order.push_back(requireField(name));
    // stable_sort keeps fetch order among equal keys. A null sorts before any value, and when both
    // are null the next field decides.
    std::stable_sort(m_view.begin(), m_view.end(), [&](quint32 a, quint32 b) {
        for (int f : order) {
            const QVariant va = m_table.columns[size_t(f)].valueAt(a), vb = m_table.columns[size_t(f)].valueAt(b);
            if (!va.isValid() || !vb.isValid()) {
                if (va.isValid() != vb.isValid())
                    return !va.isValid(); // nulls first
                continue;
            }
            const QPartialOrdering c = QVariant::compare(va, vb);
            if (c != QPartialOrdering::Equivalent)
                return c == QPartialOrdering::Less;
        }
        return false;
    });
}

namespace {
Param paramFor(const QString &name, FieldType type, const QVariant &value)
{
    // Integer, SmallInt and Boolean travel as Integer through toInt, so true becomes 1. Date-times
    // travel as a day count, Text and Memo fall through to Text, and null stays an invalid
    // QVariant throughout.
    switch (type) {
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::Boolean: return Param(name, ParamType::Integer, value.isValid() ? QVariant(value.toInt()) : QVariant());
    case FieldType::Single:
    case FieldType::Float: return Param(name, ParamType::Float, value);
    case FieldType::BCD: return Param(name, ParamType::Decimal, value);
    case FieldType::DateTime:
        return Param(name, ParamType::DateTime, value.isValid() ? QVariant(daysFromDateTime(value.toDateTime())) : QVariant());
    case FieldType::Text:
    case FieldType::Memo: break;
    }
    return Param(name, ParamType::Text, value);
}
} // namespace

// Fetches the master's current record's rows when none are held for it (packet size 0 only).
void TVantClientDataSet::fetchForMaster()
{
    // Rows already held for a master record are reused. A master record with no rows leaves the
    // narrowed view empty, so it is fetched again on each visit.
    if (m_packetSize != 0 || !m_master || !m_master->isActive() || !m_master->hasCurrentRecord() || !isEmpty())
        return;
    // one parameter per index field, named and typed after it, valued from the master's current record
    std::vector<Param> link;
    for (qsizetype i = 0; i < m_indexFields.size() && i < m_masterFields.size(); ++i) {
        const FieldType type = m_table.fields[size_t(requireField(m_indexFields[i]))].type;
        const QVariant value = m_master->currentValue(m_master->requireField(m_masterFields[i]));
        link.push_back(paramFor(m_indexFields[i], type, convertValue(type, value, m_indexFields[i])));
    }
    // Parameters are named after the detail's index fields, not the set's own parameters, and the
    // fetched rows join those held for earlier master records; rebuildView then narrows to the
    // current one.
    executeInto(*m_connection, commandText(), ParamList(std::move(link)), m_table, true, objectName());
    rebuildView();
}

template <class Step> void TVantClientDataSet::replaceRows(Step step, void (TVantClientDataSet::*announce)())
{
    emit rowsAboutToReset();
    std::exception_ptr failure;
    try {
        step();
    } catch (...) {
        failure = std::current_exception();
    }
    emit rowsReset();
    // opened or closed is emitted only when the step succeeded, but currentChanged and the
    // details' refresh always follow, so no detail keeps rows of a stale master.
    if (announce && !failure)
        emit(this->*announce)();
    emit currentChanged();
    followDetails(failure);
}

void TVantClientDataSet::followDetails(std::exception_ptr failure)
{
    // A copy: a detail's listeners may relink details while it follows.
    const std::vector<TVantClientDataSet *> details = m_details;
    for (TVantClientDataSet *detail : details) {
        // Every detail is refreshed even after one fails; only the first failure, or the caller's,
        // is kept.
        try {
            detail->followMaster();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

void TVantClientDataSet::followMaster()
{
    // A closed detail ignores its master's moves.
    if (!isActive())
        return;
    post(); // as when moving to another record
    replaceRows([this] {
        m_current = -1; // the old record may be gone from the view, also when the fetch below fails
        rebuildView();
        fetchForMaster();
        // A fetch failure skips this line, leaving no current record, as set above.
        m_current = isEmpty() ? -1 : 0;
    });
}

// ---- records ----

void TVantClientDataSet::moveTo(int row)
{
    if (!isActive() || isEmpty())
        return;
    // Example: with five visible rows, next() at row 4 asks for 5, which is clamped to 4, equal to
    // the current row, so no signal fires; prior() at row 0 likewise stays at 0.
    row = std::clamp(row, 0, recordCount() - 1);
    if (row == m_current)
        return;
    post();
    m_current = row;
    emit currentChanged();
    // Runs after the listeners heard of the move; a detail's failure throws, but m_current has
    // already changed.
    followDetails();
}

int TVantClientDataSet::fieldIndex(const QString &name) const
{
    // First case-insensitive match; -1 when absent.
    for (size_t i = 0; i < m_table.fields.size(); ++i)
        if (m_table.fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int TVantClientDataSet::requireField(const QString &name) const
{
    const int f = fieldIndex(name);
    if (f < 0)
        throw DataError(QStringLiteral("%1: Field '%2' not found").arg(objectName(), name));
    return f;
}

Field TVantClientDataSet::fieldByName(const QString &name) const
{
    return Field(this, requireField(name));
}

QVariant TVantClientDataSet::currentValue(int field) const
{
    if (m_current < 0)
        return {};
    // An engaged entry wins even when it holds a null, so a cleared field reads as null before
    // posting. m_pending has one slot per field from edit().
    if (m_state == State::Edit && m_pending[size_t(field)])
        return *m_pending[size_t(field)];
    return valueAt(m_current, field);
}

QVariant TVantClientDataSet::valueAt(int row, int field) const
{
    return m_table.columns[size_t(field)].valueAt(storageRow(row));
}

qsizetype TVantClientDataSet::heldBytes() const
{
    // Counts capacity, not size, so memory reserved for the view is included.
    return m_table.heldBytes() + qsizetype(m_view.capacity() * sizeof(quint32));
}

// ---- editing ----

void TVantClientDataSet::edit()
{
    if (!isActive())
        throw DataError(QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(objectName()));
    if (!hasCurrentRecord())
        throw DataError(QStringLiteral("%1: Cannot perform this operation on an empty dataset").arg(objectName()));
    // A second edit keeps the values already pending.
    if (m_state == State::Edit)
        return;
    // One empty slot per field; the fields cannot change while open, because setFields defers to
    // the next open.
    m_pending.assign(m_table.fields.size(), std::nullopt);
    m_state = State::Edit;
}

void TVantClientDataSet::post()
{
    if (m_state != State::Edit)
        return;
    // Only the fields written since edit() are stored, at the current record's storage row in the
    // held columns.
    for (size_t f = 0; f < m_pending.size(); ++f)
        if (m_pending[f])
            m_table.columns[f].setValue(storageRow(m_current), *m_pending[f]);
    m_pending.clear();
    m_state = State::Browse;
    emit rowChanged(m_current);
}

void TVantClientDataSet::cancel()
{
    if (m_state != State::Edit)
        return;
    m_pending.clear();
    m_state = State::Browse;
    // Emitted so views redraw the stored values that replace the discarded ones.
    emit rowChanged(m_current);
}

QVariant TVantClientDataSet::read(const QString &name, FieldType as) const
{
    return convertValue(as, currentValue(requireField(name)), name);
}

void TVantClientDataSet::write(const QString &name, const QVariant &value)
{
    // The field is looked up first, so an unknown name is reported before the wrong state.
    const int f = requireField(name);
    if (m_state != State::Edit)
        throw DataError(QStringLiteral("%1: Dataset not in edit or insert mode").arg(objectName()));
    // The value is converted to the field's type when written, not when posted.
    m_pending[size_t(f)] = convertValue(m_table.fields[size_t(f)].type, value, name);
    emit rowChanged(m_current);
}

Decimal TVantClientDataSet::GetBCDValue(const QString &name) const { return read(name, FieldType::BCD).value<Decimal>(); }
void TVantClientDataSet::SetBCDValue(const QString &name, Decimal value) { write(name, QVariant::fromValue(value)); }
bool TVantClientDataSet::GetBooleanValue(const QString &name) const { return read(name, FieldType::Boolean).toBool(); }
void TVantClientDataSet::SetBooleanValue(const QString &name, bool value) { write(name, value); }
qint64 TVantClientDataSet::GetCurrencyValue(const QString &name) const
{
    // units() gives no value when the decimal lies outside the currency range, and that case
    // throws.
    if (const std::optional<qint64> units = GetBCDValue(name).units())
        return *units;
    throw DataError(QStringLiteral("%1: the value of field '%2' lies beyond the currency range").arg(objectName(), name));
}
void TVantClientDataSet::SetCurrencyValue(const QString &name, qint64 value) { SetBCDValue(name, Decimal::fromUnits(value)); }
// Goes through Field::asDateTime so a browsed value keeps the column's full precision.
double TVantClientDataSet::GetDateTimeValue(const QString &name) const { return fieldByName(name).asDateTime(); }
void TVantClientDataSet::SetDateTimeValue(const QString &name, double days) { write(name, dateTimeFromDays(days)); }
double TVantClientDataSet::GetFloatValue(const QString &name) const { return read(name, FieldType::Float).toDouble(); }
void TVantClientDataSet::SetFloatValue(const QString &name, double value) { write(name, value); }
qint32 TVantClientDataSet::GetIntValue(const QString &name) const { return read(name, FieldType::Integer).toInt(); }
void TVantClientDataSet::SetIntValue(const QString &name, qint32 value) { write(name, value); }
SqlTimeStamp TVantClientDataSet::GetSQLTimeStampValue(const QString &name) const { return timeStampFromDays(GetDateTimeValue(name)); }
void TVantClientDataSet::SetSQLTimeStampValue(const QString &name, SqlTimeStamp value) { SetDateTimeValue(name, daysFromTimeStamp(value)); }
QString TVantClientDataSet::GetStrValue(const QString &name) const { return read(name, FieldType::Text).toString(); }
void TVantClientDataSet::SetStrValue(const QString &name, QString value) { write(name, value); }
bool TVantClientDataSet::IsFieldNull(const QString &name) const { return !currentValue(requireField(name)).isValid(); }
void TVantClientDataSet::ClearField(const QString &name) { write(name, QVariant()); }

QVariant TVantClientDataSet::OldValue(const QString &name) const
{
    const int f = requireField(name);
    // Reads the stored row and ignores m_pending; null when there is no current record.
    return hasCurrentRecord() ? valueAt(m_current, f) : QVariant();
}

} // namespace brevio
