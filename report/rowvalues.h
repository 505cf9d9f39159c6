#pragma once
#include <QString>

namespace brevio {
class TVantClientDataSet;
}

namespace brevio::report {

/// The fields of one visible row of a result set, found by name without regard to case; a field the result set
/// lacks throws DataError naming it.
class RowValues {
public:
    RowValues(const TVantClientDataSet &dataSet, int row) : m_dataSet(dataSet), m_row(row) {}
    bool isNull(const QString &field) const;
    /// A number, or a date-time in days, as held; 0 when null.
    double number(const QString &field) const;
    /// The value's text in its natural form; empty when null.
    QString text(const QString &field) const;
    /// The value as a grid shows it.
    QString shown(const QString &field) const;
    const TVantClientDataSet &dataSet() const { return m_dataSet; }

private:
    int indexOf(const QString &field) const;
    const TVantClientDataSet &m_dataSet;
    int m_row;
};

} // namespace brevio::report
