#include "details/detailtabs.h"

#include "data/clientdataset.h"
#include "details/documentspage.h"
#include "details/responsespage.h"
#include "details/targetpage.h"

namespace brevio {

DetailTabs::DetailTabs(const DetailDataSets &dataSets, QWidget *parent)
    : QTabWidget(parent), m_dataSets(dataSets),
      tabRespAutomatica(new ResponsesPage(dataSets.cdsRespAutomatica, dataSets.cdsAcessVeic, this)),
      tabBaixaDocumentos(new DocumentsPage(dataSets.cdsDocumentosEncontrados, dataSets.cdsCheckPointDoc,
                                           dataSets.cdsOcorreuBaixa, this)),
      tabInfAlvo(new TargetPage(dataSets.cdsAlvo, dataSets.cdsNGAAlvo, this))
{
    setObjectName(QStringLiteral("pgcPrincipal"));
    addTab(tabRespAutomatica, QStringLiteral("Resposta automática"));
    addTab(tabBaixaDocumentos, QStringLiteral("Baixa de documento"));
    addTab(tabInfAlvo, QStringLiteral("Informações sobre Alvo"));
}

void DetailTabs::SelectFirstDetailTabs()
{
    setCurrentIndex(0);
    tabRespAutomatica->SelectFirstTab();
    tabBaixaDocumentos->SelectFirstTab();
}

void DetailTabs::CloseDetailDataSets()
{
    const DetailDataSets &d = m_dataSets;
    for (TVantClientDataSet *dataSet : {d.cdsDocumentosEncontrados, d.cdsCheckPointDoc, d.cdsOcorreuBaixa,
                                        d.cdsRespAutomatica, d.cdsAlvo, d.cdsNGAAlvo, d.cdsAcessVeic})
        dataSet->close();
    // The checkpoint rows held so far go; the link keeps working for the next search.
    OpenCheckPointDocEmpty();
}

void DetailTabs::OpenCheckPointDocEmpty() { tabBaixaDocumentos->OpenCheckPointDocEmpty(); }

} // namespace brevio
