#pragma once
#include "report/gathering.h"

#include <QObject>
#include <QStringList>
#include <map>
#include <tuple>

namespace brevio::report {

struct AlarmSection;
class RowValues;

/// The rows of the list that are alarm events: those with a non-conformity.
std::vector<int> alarmRows(const TVantClientDataSet &events);

/// The list's rows in the grid's shown columns, captioned with their fields' labels and shown as the grid shows them.
Table eventTable(const TVantClientDataSet &events, std::span<const GridColumn> columns);

/// The report's header lines.
std::vector<Fact> headerFacts(const ReportSubject &subject, const TVantClientDataSet &events, int alarms);

/// Runs the sections of alarm events on result sets of its own, one a chain, made on first use.
class AlarmDetails {
public:
    explicit AlarmDetails(Connection &connection) : m_connection(connection) {}
    /// The alarm event of row of the list, described by every section.
    Alarm describe(const RowValues &event);

private:
    void run(const AlarmSection &section, const RowValues &source, Alarm &alarm);
    TVantClientDataSet &dataSet(const char *root);

    /// What a section was run with: its title and its parameters' values.
    struct Asked {
        const AlarmSection *section;
        QString title;
        QStringList values;
        bool operator<(const Asked &o) const
        {
            return std::tie(section, title, values) < std::tie(o.section, o.title, o.values);
        }
    };

    Connection &m_connection;
    QObject m_owner; ///< of the result sets
    std::map<QString, TVantClientDataSet *> m_dataSets;
    std::map<Asked, std::vector<Table>> m_known; ///< the tables each section gave, its followers' after its own
};

} // namespace brevio::report
