#include "rule/ruletab.h"

#include "data/clientdataset.h"
#include "rule/ruleview.h"

namespace brevio {

// The rule tab builds its controls on itself from the given result sets, and keeps the sets so
// that LoadRule can reload them.
RuleTab::RuleTab(const RuleDataSets &dataSets, QWidget *parent) : QWidget(parent), m_dataSets(dataSets)
{
    setObjectName(QStringLiteral("tabInformacaoRegra"));
    buildRuleView(this, dataSets);
}

void RuleTab::LoadRule(qint32 cdViag, double dtEvt) { loadRule(m_dataSets, cdViag, dtEvt); }

} // namespace brevio
