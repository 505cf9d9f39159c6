/*
 * Reads the fields of one visible row by name. Column accessors take the storage row, so isNull
 * and number map m_row through storageRow, while valueAt is given the visible row itself; each
 * call looks the field's index up again.
 */
#include "report/rowvalues.h"

#include "data/clientdataset.h"
#include "data/fieldvalue.h"

namespace brevio::report {

int RowValues::indexOf(const QString &field) const { return m_dataSet.fieldByName(field).index(); }

bool RowValues::isNull(const QString &field) const
{
    return m_dataSet.column(indexOf(field)).isNull(m_dataSet.storageRow(m_row));
}

double RowValues::number(const QString &field) const
{
    return m_dataSet.column(indexOf(field)).numberAt(m_dataSet.storageRow(m_row)).value_or(0);
}

QString RowValues::text(const QString &field) const { return m_dataSet.valueAt(m_row, indexOf(field)).toString(); }

QString RowValues::shown(const QString &field) const
{
    const int index = indexOf(field);
    return displayText(m_dataSet.fields()[size_t(index)], m_dataSet.valueAt(m_row, index));
}

} // namespace brevio::report
