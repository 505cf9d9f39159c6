#include "details/documentspage.h"

#include "controls/layoutkit.h"
#include "data/clientdataset.h"
#include "data/datasetmodel.h"
#include "details/checkpointdocfields.h"
#include "details/writeofffields.h"
#include "grid/gridcolumns.h"
#include "grid/gridview.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>

namespace brevio {

namespace {
enum class Widths { Fixed, Shared };

// A grid over a result set, its focused row kept in step with the current record, laid out as declared.
DataSetModel *bindGrid(GridView &grid, TVantClientDataSet *dataSet, const FieldDefs &fields,
                       std::span<const GridColumn> columns, Widths widths, QObject *owner)
{
    dataSet->setFields(fields);
    auto *model = new DataSetModel(dataSet, owner);
    grid.setModel(model);
    model->attachSelection(grid.view()->selectionModel());
    applyGridColumns(*grid.view(), *model, columns);
    if (widths == Widths::Shared)
        grid.view()->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return model;
}
} // namespace

DocumentsPage::DocumentsPage(TVantClientDataSet *cdsDocumentosEncontrados, TVantClientDataSet *cdsCheckPointDoc,
                             TVantClientDataSet *cdsOcorreuBaixa, QWidget *parent)
    : QWidget(parent), cdsDocumentosEncontrados(cdsDocumentosEncontrados), cdsCheckPointDoc(cdsCheckPointDoc),
      cdsOcorreuBaixa(cdsOcorreuBaixa)
{
    setObjectName(QStringLiteral("tabBaixaDocumentos"));
    pgcDetalheBaixa = tabSetIn(this, QStringLiteral("pgcDetalheBaixa"));
    cxTabSheet1 = addTab(pgcDetalheBaixa, QStringLiteral("cxTabSheet1"), QStringLiteral("Documentos encontrados no evento"));
    tabDivergenciaDoc = addTab(pgcDetalheBaixa, QStringLiteral("tabDivergenciaDoc"),
                               QStringLiteral("O que ocorreu neste evento?"));
    grdOcorrenciaBaixa = gridFilling(tabDivergenciaDoc, "grdOcorrenciaBaixa", "gtvOcorrenciaBaixa");

    // The documents' detail level shows the checkpoint rows of the current document only.
    splDocumentos = new QSplitter(Qt::Vertical, cxTabSheet1);
    // The described grid's name, under which the remembered layout keeps the splitter's sizes.
    splDocumentos->setObjectName(QStringLiteral("grdDocumentosEncontrados"));
    splDocumentos->setChildrenCollapsible(false);
    flatLayout(cxTabSheet1)->addWidget(splDocumentos);
    glvDocumentosEncontrados = new GridView(QStringLiteral("glvDocumentosEncontrados"),
                                            QStringLiteral("gtvDocumentosEncontrados"), splDocumentos);
    glvEventosDoc = new GridView(QStringLiteral("glvEventosDoc"), QStringLiteral("gtvEventosDoc"),
                                 splDocumentos);
    splDocumentos->setStretchFactor(0, 3);
    splDocumentos->setStretchFactor(1, 2);

    gtvDocumentosEncontrados = glvDocumentosEncontrados->view();
    gtvEventosDoc = glvEventosDoc->view();
    gtvOcorrenciaBaixa = grdOcorrenciaBaixa->view();

    dtsDocumentosEncontrados = bindGrid(*glvDocumentosEncontrados, cdsDocumentosEncontrados, documentosEncontradosFields(),
                                        documentosEncontradosColumns(), Widths::Fixed, this);
    dtsCheckPointDoc = bindGrid(*glvEventosDoc, cdsCheckPointDoc, checkPointDocFields(), eventosDocColumns(),
                                Widths::Shared, this);
    dtsOcorreuBaixa = bindGrid(*grdOcorrenciaBaixa, cdsOcorreuBaixa, ocorreuBaixaFields(), ocorrenciaBaixaColumns(),
                               Widths::Shared, this);
}

void DocumentsPage::SelectFirstTab() { pgcDetalheBaixa->setCurrentIndex(0); }

void DocumentsPage::OpenCheckPointDocEmpty()
{
    // Packet size 0: the open takes only the columns (CDDOC travels as null), and the detail link
    // then fetches each document's rows as it becomes current.
    cdsCheckPointDoc->close();
    cdsCheckPointDoc->open();
}

} // namespace brevio
