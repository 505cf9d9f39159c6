/*
 * Takes the rule's three result sets from the chains, declares their fields, and reloads them for
 * a trip and an event time. The rule must be opened before the two lists, because each list's only
 * parameter is read from a memo field of the rule's current row.
 */
#include "rule/ruleload.h"

#include "data/chains.h"
#include "data/clientdataset.h"
#include "rule/rulefields.h"

namespace brevio {

RuleDataSets ruleDataSets(const Chains &chains)
{
    const RuleDataSets sets{chains.dataSet(QStringLiteral("Regra")), chains.dataSet(QStringLiteral("NaoGerarAlertaARisco")),
                            chains.dataSet(QStringLiteral("NaoGerarAlerta"))};
    // The fields are declared here, before any open, so every binding and column made later finds
    // them.
    sets.cdsRegra->setFields(regraFields());
    sets.cdsNaoGerarAlertaARisco->setFields(naoGerarAlertaFields());
    sets.cdsNaoGerarAlerta->setFields(naoGerarAlertaFields());
    return sets;
}

void loadRule(const RuleDataSets &sets, qint32 cdViag, double dtEvt)
{
    sets.cdsRegra->close();
    // Both parameters are set while the set is closed; open then runs with this trip and time.
    sets.cdsRegra->paramByName(QStringLiteral("cdViag")).setAsInteger(cdViag);
    sets.cdsRegra->paramByName(QStringLiteral("dtEvt")).setAsDateTime(dtEvt);
    sets.cdsRegra->open();

    struct List {
        TVantClientDataSet *dataSet;
        const char *memo;
    };
    // A rule not found reads as empty texts, so both lists are asked with an empty text.
    const List lists[] = {
        {sets.cdsNaoGerarAlertaARisco, "DSNAOGERARALERTAARISCO"},
        {sets.cdsNaoGerarAlerta, "DSNAOGERARALERTAS"},
    };
    // Pairs each list with its memo: the risk-area list reads DSNAOGERARALERTAARISCO, the other
    // list reads DSNAOGERARALERTAS.
    for (const List &list : lists) {
        list.dataSet->close();
        list.dataSet->paramByName(QStringLiteral("dsNaoGerarAlerta"))
            .setAsString(sets.cdsRegra->GetStrValue(QLatin1String(list.memo)));
        list.dataSet->open();
    }
}

} // namespace brevio
