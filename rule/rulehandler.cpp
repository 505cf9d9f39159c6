/*
 * Reloads the risk rule, reporting any failure, whenever the information pages switch to the rule
 * tab.
 */
#include "ui/frmbrevio.h"

#include "app/messages.h"
#include "rule/ruleload.h"

#include <QTabWidget>

namespace brevio {

void TfrmBrevio::pgcInformacoesChange()
{
    // Switching to any other tab loads nothing.
    if (pgcInformacoes->currentWidget() != tabInformacaoRegra)
        return;
    messages::runReported(this, [this] {
        loadRule({cdsRegra, cdsNaoGerarAlertaARisco, cdsNaoGerarAlerta}, cdsPrincipal->GetIntValue(QStringLiteral("CDVIAG")),
                 cdsPrincipal->GetDateTimeValue(QStringLiteral("DTEVT")));
    });
}

} // namespace brevio
