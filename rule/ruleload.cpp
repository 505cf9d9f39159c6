#include "rule/ruleload.h"

#include "data/clientdataset.h"

namespace brevio {

void loadRule(const RuleDataSets &sets, qint32 cdViag, double dtEvt)
{
    sets.cdsRegra->close();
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
    for (const List &list : lists) {
        list.dataSet->close();
        list.dataSet->paramByName(QStringLiteral("dsNaoGerarAlerta"))
            .setAsString(sets.cdsRegra->GetStrValue(QLatin1String(list.memo)));
        list.dataSet->open();
    }
}

} // namespace brevio
