#include "rule/ruleload.h"

#include "data/clientdataset.h"

namespace brevio {

void loadRule(const RuleDataSets &sets, qint32 cdViag, double dtEvt)
{
    sets.regra->close();
    sets.regra->paramByName(QStringLiteral("cdViag")).setAsInteger(cdViag);
    sets.regra->paramByName(QStringLiteral("dtEvt")).setAsDateTime(dtEvt);
    sets.regra->open();

    struct List {
        TVantClientDataSet *dataSet;
        const char *memo;
    };
    // A rule not found reads as empty texts, so both lists are asked with an empty text.
    const List lists[] = {
        {sets.naoGerarAlertaARisco, "DSNAOGERARALERTAARISCO"},
        {sets.naoGerarAlerta, "DSNAOGERARALERTAS"},
    };
    for (const List &list : lists) {
        list.dataSet->close();
        list.dataSet->paramByName(QStringLiteral("dsNaoGerarAlerta"))
            .setAsString(sets.regra->GetStrValue(QLatin1String(list.memo)));
        list.dataSet->open();
    }
}

} // namespace brevio
