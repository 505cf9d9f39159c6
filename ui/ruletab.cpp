/*
 * Gives the rule result sets their field lists, builds the rule view on its tab from them, and
 * calls pgcInformacoesChange whenever the main tab changes.
 */
#include "ui/frmbrevio.h"

#include "rule/rulefields.h"
#include "rule/ruleview.h"

#include <QTabWidget>

namespace brevio {

void TfrmBrevio::BuildRuleTab()
{
    cdsRegra->setFields(regraFields());
    cdsNaoGerarAlertaARisco->setFields(naoGerarAlertaFields());
    cdsNaoGerarAlerta->setFields(naoGerarAlertaFields());
    buildRuleView(tabInformacaoRegra, {cdsRegra, cdsNaoGerarAlertaARisco, cdsNaoGerarAlerta});
    connect(pgcInformacoes, &QTabWidget::currentChanged, this, &TfrmBrevio::pgcInformacoesChange);
}

} // namespace brevio
