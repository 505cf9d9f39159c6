#include "rule/ruletab.h"

#include "data/clientdataset.h"
#include "rule/rulefields.h"
#include "rule/ruleview.h"

namespace brevio {

RuleTab::RuleTab(const RuleDataSets &dataSets, QWidget *parent) : QWidget(parent), m_dataSets(dataSets)
{
    setObjectName(QStringLiteral("tabInformacaoRegra"));
    dataSets.cdsRegra->setFields(regraFields());
    dataSets.cdsNaoGerarAlertaARisco->setFields(naoGerarAlertaFields());
    dataSets.cdsNaoGerarAlerta->setFields(naoGerarAlertaFields());
    buildRuleView(this, dataSets);
}

void RuleTab::LoadRule(qint32 cdViag, double dtEvt) { loadRule(m_dataSets, cdViag, dtEvt); }

} // namespace brevio
