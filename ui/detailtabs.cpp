/*
 * Builds the detail tab sets of the main window. It makes three outer pages in pgcPrincipal, then
 * the nested tab sets on the first two, then the grids and panels on each page. The tab
 * definitions are tables of member pointers, so one lambda both creates each page and stores it in
 * the window member that names it. Outer pages must exist before the inner tab sets are made on
 * them, and every grid must exist before its table view is read back into the gtv members at the
 * end.
 */
#include "ui/frmbrevio.h"

#include "ui/gridview.h"
#include "ui/layoutkit.h"
#include "ui/lookwidgets.h"

#include <QBoxLayout>
#include <QSplitter>
#include <QTabWidget>

namespace brevio {

namespace {
// Puts a GridView that fills page through a flat vertical layout and returns it, so the caller can
// keep it in its member.
GridView *gridIn(QWidget *page, const char *gridName, const char *viewName)
{
    auto *grid = new GridView(QString::fromLatin1(gridName), QString::fromLatin1(viewName), page);
    flatLayout(page)->addWidget(grid);
    return grid;
}
} // namespace

void TfrmBrevio::BuildDetailTabs()
{
    // set and page are member pointers: add reads the tab widget through this->*set and writes the
    // new page through this->*page.
    struct TabDef {
        QTabWidget *TfrmBrevio::*set;
        QWidget *TfrmBrevio::*page;
        const char *name;
        const char *caption;
    };
    // Feature code tests these tabs by index: the order is fixed.
    static const TabDef outer[] = {
        {&TfrmBrevio::pgcPrincipal, &TfrmBrevio::tabRespAutomatica, "tabRespAutomatica", "Resposta automática"},
        {&TfrmBrevio::pgcPrincipal, &TfrmBrevio::tabBaixaDocumentos, "tabBaixaDocumentos", "Baixa de documento"},
        {&TfrmBrevio::pgcPrincipal, &TfrmBrevio::tabInfAlvo, "tabInfAlvo", "Informações sobre Alvo"},
    };
    // Both inner tab sets are null until they are created between the two loops, so this table can
    // only be processed after that; within each set, the order of entries is the tab order.
    static const TabDef inner[] = {
        {&TfrmBrevio::pgcSitRespAuto, &TfrmBrevio::tabExecucaoRespAuto, "tabExecucaoRespAuto", "Situação da execução"},
        {&TfrmBrevio::pgcSitRespAuto, &TfrmBrevio::tabAcessVeic, "tabAcessVeic", "Acessório do veículo"},
        {&TfrmBrevio::pgcDetalheBaixa, &TfrmBrevio::cxTabSheet1, "cxTabSheet1", "Documentos encontrados no evento"},
        {&TfrmBrevio::pgcDetalheBaixa, &TfrmBrevio::tabDivergenciaDoc, "tabDivergenciaDoc", "O que ocorreu neste evento?"},
    };
    const auto add = [this](const TabDef &def) {
        this->*def.page = addTab(this->*def.set, QString::fromLatin1(def.name), QString::fromUtf8(def.caption));
    };
    for (const TabDef &def : outer)
        add(def);
    // These calls must follow the outer loop, because tabRespAutomatica and tabBaixaDocumentos are
    // the pages the inner sets fill.
    pgcSitRespAuto = tabSetIn(tabRespAutomatica, QStringLiteral("pgcSitRespAuto"));
    pgcDetalheBaixa = tabSetIn(tabBaixaDocumentos, QStringLiteral("pgcDetalheBaixa"));
    for (const TabDef &def : inner)
        add(def);

    grdRespAutomatica = gridIn(tabExecucaoRespAuto, "grdRespAutomatica", "gtvRespAutomatica");
    grdAcessVeic = gridIn(tabAcessVeic, "grdAcessVeic", "gtvAcessVeic");
    grdOcorrenciaBaixa = gridIn(tabDivergenciaDoc, "grdOcorrenciaBaixa", "gtvOcorrenciaBaixa");

    // The documents' detail level shows the checkpoint rows of the current document only.
    grdDocumentosEncontrados = new QSplitter(Qt::Vertical, cxTabSheet1);
    grdDocumentosEncontrados->setObjectName(QStringLiteral("grdDocumentosEncontrados"));
    // Neither grid can be dragged down to zero height.
    grdDocumentosEncontrados->setChildrenCollapsible(false);
    flatLayout(cxTabSheet1)->addWidget(grdDocumentosEncontrados);
    glvDocumentosEncontrados = new GridView(QStringLiteral("glvDocumentosEncontrados"),
                                            QStringLiteral("gtvDocumentosEncontrados"), grdDocumentosEncontrados);
    glvEventosDoc = new GridView(QStringLiteral("glvEventosDoc"), QStringLiteral("gtvEventosDoc"),
                                 grdDocumentosEncontrados);
    // Index 0 is the documents grid, added first, and index 1 is the events grid, so extra height
    // is split between them 3:2.
    grdDocumentosEncontrados->setStretchFactor(0, 3);
    grdDocumentosEncontrados->setStretchFactor(1, 2);

    // Target: the editors' strip across the top, the suppressed alert types at the left (a third),
    // the coordinates panel filling the rest.
    pnlAlvoTopo = new Panel(QStringLiteral("pnlAlvoTopo"), tabInfAlvo);
    pnlAlvoTopo->setFixedHeight(46);
    auto *below = new QWidget(tabInfAlvo);
    below->setObjectName(QStringLiteral("pnlAlvoCorpo"));
    grdNGAAlvo = new GridView(QStringLiteral("grdNGAAlvo"), QStringLiteral("gtvNGAAlvo"), below);
    pnlAlvoCoordenadas = new Panel(QStringLiteral("pnlAlvoCoordenadas"), below);
    QBoxLayout *row = flatLayout(below, false);
    row->addWidget(grdNGAAlvo, 1);
    row->addWidget(pnlAlvoCoordenadas, 2);
    QBoxLayout *column = flatLayout(tabInfAlvo);
    column->addWidget(pnlAlvoTopo);
    // below takes stretch 1, so it gets all the height left under the fixed-height top panel.
    column->addWidget(below, 1);

    // Each gtv member is the QTableView of its GridView; these members stay null until
    // BuildDetailTabs has run.
    gtvRespAutomatica = grdRespAutomatica->view();
    gtvAcessVeic = grdAcessVeic->view();
    gtvDocumentosEncontrados = glvDocumentosEncontrados->view();
    gtvEventosDoc = glvEventosDoc->view();
    gtvOcorrenciaBaixa = grdOcorrenciaBaixa->view();
    gtvNGAAlvo = grdNGAAlvo->view();
}

} // namespace brevio
