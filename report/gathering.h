#pragma once
#include "report/tripreport.h"

#include <QDateTime>
#include <span>

namespace brevio {
class Connection;
class TVantClientDataSet;
struct GridColumn;
}

namespace brevio::report {

/// What the report says of itself and of the search, beyond what the event list holds.
struct ReportSubject {
    QString domain;       ///< the domain the events were searched in
    QString search;       ///< "Viagem 1001", "Placa ABC1D23, 01/11/2026 a 30/11/2026"
    QDateTime producedAt; ///< when, as the clock on the wall reads
    QString user;         ///< who produced it: the operating system's user
};

/// The report of the trip the event list shows: the header, every row of the list in the grid's shown columns,
/// and for each alarm event (one with a non-conformity) the sections that describe it, their statements run on
/// connection through result sets of the report's own. The operator follows it on a progress display and may
/// cancel it: throws Cancelled then, and DataError when a statement fails.
TripReport gatherTripReport(Connection &connection, const TVantClientDataSet &events,
                            std::span<const GridColumn> columns, const ReportSubject &subject);

/// The name of the operating system's user running the program; empty when the system does not say.
QString systemUserName();

} // namespace brevio::report
