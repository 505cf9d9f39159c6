#include "details/responsespage.h"

#include "ui/gridview.h"
#include "ui/layoutkit.h"

#include <QTabWidget>

namespace brevio {

ResponsesPage::ResponsesPage(TVantClientDataSet *cdsRespAutomatica, TVantClientDataSet *cdsAcessVeic, QWidget *parent)
    : QWidget(parent), cdsRespAutomatica(cdsRespAutomatica), cdsAcessVeic(cdsAcessVeic)
{
    setObjectName(QStringLiteral("tabRespAutomatica"));
    pgcSitRespAuto = tabSetIn(this, QStringLiteral("pgcSitRespAuto"));
    tabExecucaoRespAuto = addTab(pgcSitRespAuto, QStringLiteral("tabExecucaoRespAuto"),
                                 QStringLiteral("Situação da execução"));
    tabAcessVeic = addTab(pgcSitRespAuto, QStringLiteral("tabAcessVeic"), QStringLiteral("Acessório do veículo"));
    grdRespAutomatica = gridFilling(tabExecucaoRespAuto, "grdRespAutomatica", "gtvRespAutomatica");
    grdAcessVeic = gridFilling(tabAcessVeic, "grdAcessVeic", "gtvAcessVeic");
    gtvRespAutomatica = grdRespAutomatica->view();
    gtvAcessVeic = grdAcessVeic->view();
}

void ResponsesPage::SelectFirstTab() { pgcSitRespAuto->setCurrentIndex(0); }

} // namespace brevio
