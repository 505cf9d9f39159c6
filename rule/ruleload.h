#pragma once
#include <QtGlobal>

namespace brevio {

class Chains;
class TVantClientDataSet;

/// The result sets the risk rule tab shows, from the window's chains.
struct RuleDataSets {
    TVantClientDataSet *cdsRegra;
    TVantClientDataSet *cdsNaoGerarAlertaARisco;
    TVantClientDataSet *cdsNaoGerarAlerta;
};

/// The rule's result sets from the window's chains, given their declared fields.
RuleDataSets ruleDataSets(const Chains &chains);

/// Reloads the rule in force for trip cdViag at dtEvt (days since 30 December 1899), then the alert types it does
/// not raise inside and outside risk areas, in this order; each is closed just before it is reopened. An error
/// (DataError) ends the load where it happened: the sets not reached yet keep their rows.
void loadRule(const RuleDataSets &sets, qint32 cdViag, double dtEvt);

} // namespace brevio
