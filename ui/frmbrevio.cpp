#include "ui/frmbrevio.h"

#include "details/refreshrules.h"

#include <QShowEvent>

namespace brevio {

TfrmBrevio::TfrmBrevio(const QString &configPath, QWidget *parent)
    : QMainWindow(parent), m_configPath(configPath)
{
    setObjectName(QStringLiteral("frmBrevio"));
    setWindowTitle(QStringLiteral("Brevio"));
    CreateChains();
    BuildLayout();
    SetupSearch();
    SetupDetails();
    BuildDomainSelector();
    DeclareCheckPointDocFields();
    FormCreate();
}

TfrmBrevio::~TfrmBrevio() { delete detailRefresh; }

void TfrmBrevio::CreateChains()
{
    chains = new Chains(&scnPrincipal, this);
    const std::pair<TVantClientDataSet **, const char *> members[] = {
        {&cdsPrincipal, "Principal"}, {&cdsRespAutomatica, "RespAutomatica"},
        {&cdsDocumentosEncontrados, "DocumentosEncontrados"}, {&cdsCheckPointDoc, "CheckPointDoc"},
        {&cdsOcorreuBaixa, "OcorreuBaixa"}, {&cdsAlvo, "Alvo"}, {&cdsNGAAlvo, "NGAAlvo"},
        {&cdsAcessVeic, "AcessVeic"}, {&cdsCheckPoint, "CheckPoint"}, {&cdsRegra, "Regra"},
        {&cdsNaoGerarAlertaARisco, "NaoGerarAlertaARisco"}, {&cdsNaoGerarAlerta, "NaoGerarAlerta"},
        {&cdsDominio, "Dominio"},
    };
    for (const auto &[member, root] : members)
        *member = chains->dataSet(QLatin1String(root));
}

void TfrmBrevio::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

} // namespace brevio
