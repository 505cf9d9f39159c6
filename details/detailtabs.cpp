/*
 * Builds the detail tab set under the event list. The three pages are made first and added as
 * tabs, and then their inner tab sets are found by object name. A DetailRefresh gets the result
 * sets and a callback that reads which tab each set shows when it runs. Tab changes and focus
 * moves feed it triggers, each inside messages::runReported. CloseDetailDataSets and
 * SelectFirstDetailTabs reset the views between searches.
 */
#include "details/detailtabs.h"

#include "controls/messages.h"
#include "data/clientdataset.h"
#include "details/documentspage.h"
#include "details/refreshrules.h"
#include "details/responsespage.h"
#include "details/targetpage.h"

#include <QSignalBlocker>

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
    // findChild searches all descendants, so it finds the tab sets the pages created; it must
    // follow their construction.
    pgcSitRespAuto = findChild<QTabWidget *>(QStringLiteral("pgcSitRespAuto"));
    pgcDetalheBaixa = findChild<QTabWidget *>(QStringLiteral("pgcDetalheBaixa"));

    const DetailDataSets &d = m_dataSets;
    m_refresh = std::make_unique<DetailRefresh>(
        std::vector{d.cdsPrincipal, d.cdsRespAutomatica, d.cdsAcessVeic, d.cdsDocumentosEncontrados, d.cdsOcorreuBaixa,
                    d.cdsAlvo, d.cdsNGAAlvo},
        [this](TabSet set) {
            // Read at each run, so the refresh rules see the tabs shown now; Always gives 0.
            switch (set) {
            case TabSet::Principal: return currentIndex();
            case TabSet::SitRespAuto: return pgcSitRespAuto->currentIndex();
            case TabSet::DetalheBaixa: return pgcDetalheBaixa->currentIndex();
            case TabSet::Always: break;
            }
            return 0;
        });
    // Each handler is where the operator's action started: its errors stop there.
    const auto reported = [this](void (DetailTabs::*handler)()) {
        // Turns a member-function pointer into a slot that runs it on this widget through
        // runReported.
        return [this, handler] { messages::runReported(this, [this, handler] { (this->*handler)(); }); };
    };
    // Connected only after the tabs are added and m_refresh exists: adding the first tab emits
    // currentChanged, which would otherwise run a refresh too early.
    connect(this, &QTabWidget::currentChanged, this, reported(&DetailTabs::pgcPrincipalChange));
    connect(pgcSitRespAuto, &QTabWidget::currentChanged, this, reported(&DetailTabs::pgcSitRespAutoChange));
    connect(pgcDetalheBaixa, &QTabWidget::currentChanged, this, reported(&DetailTabs::pgcDetalheBaixaChange));
}

// Defined here, where DetailRefresh is a complete type, so the unique_ptr can delete it.
DetailTabs::~DetailTabs() = default;

void DetailTabs::gtvPrincipalFocusedRecordChanged()
{
    // The grid reports a focused event while the list holds one; a closed or empty list keeps the views.
    if (m_dataSets.cdsPrincipal->hasCurrentRecord())
        messages::runReported(this, [this] { m_refresh->run(Trigger::FocusedEventChanged); });
}

void DetailTabs::pgcPrincipalChange() { m_refresh->run(Trigger::PrincipalChanged); }
void DetailTabs::pgcSitRespAutoChange() { m_refresh->run(Trigger::SitRespAutoChanged); }
void DetailTabs::pgcDetalheBaixaChange() { m_refresh->run(Trigger::DetalheBaixaChanged); }

void DetailTabs::SelectFirstDetailTabs()
{
    // Brought back by the operator, the responses reload for the focused event; put back from code, not.
    const QSignalBlocker quiet(this);
    // With this widget's signals blocked, moving to the first tab runs no PrincipalChanged
    // refresh.
    setCurrentIndex(0);
    tabRespAutomatica->SelectFirstTab();
    tabBaixaDocumentos->SelectFirstTab();
}

void DetailTabs::CloseDetailDataSets()
{
    const DetailDataSets &d = m_dataSets;
    // All seven detail result sets close; the event list stays open.
    for (TVantClientDataSet *dataSet : {d.cdsDocumentosEncontrados, d.cdsCheckPointDoc, d.cdsOcorreuBaixa,
                                        d.cdsRespAutomatica, d.cdsAlvo, d.cdsNGAAlvo, d.cdsAcessVeic})
        dataSet->close();
    // The checkpoint rows held so far go; the link keeps working for the next search.
    OpenCheckPointDocEmpty();
}

// The documents page owns the checkpoint set's close-and-reopen.
void DetailTabs::OpenCheckPointDocEmpty() { tabBaixaDocumentos->OpenCheckPointDocEmpty(); }

} // namespace brevio
