#include "report/gathering.h"

#include "controls/statementwaiter.h"
#include "data/dataerror.h"
#include "report/reportparts.h"
#include "report/rowvalues.h"

namespace brevio::report {

TripReport gatherTripReport(Connection &connection, const TVantClientDataSet &events,
                            std::span<const GridColumn> columns, const ReportSubject &subject)
{
    const std::vector<int> alarms = alarmRows(events);
    TripReport report{subject.search, headerFacts(subject, events, int(alarms.size())), eventTable(events, columns), {}};

    const QString cancelled = QStringLiteral("O relatório foi cancelado.");
    StatementSteps steps(cancelled);
    AlarmDetails details(connection);
    try {
        for (size_t i = 0; i < alarms.size(); ++i) {
            steps.step(QStringLiteral("Relatório da viagem: alarme %1 de %2…").arg(i + 1).arg(alarms.size()));
            report.alarms.push_back(details.describe(RowValues(events, alarms[i])));
        }
    } catch (const ServerSilent &) {
        throw; // the server's silence, not the operator's cancel, stopped it
    } catch (const CancelUnconfirmed &) {
        // a statement's own words speak of a search
        throw CancelUnconfirmed(QStringLiteral("O relatório foi cancelado, mas o servidor não confirmou o cancelamento: "
                                               "a conexão foi encerrada e será refeita na próxima pesquisa."));
    } catch (const Cancelled &) {
        throw Cancelled(cancelled);
    }
    // A cancel that came with the last answer still stops the report before a file is written.
    steps.step(QStringLiteral("Relatório da viagem: montando o documento…"));
    return report;
}

} // namespace brevio::report
