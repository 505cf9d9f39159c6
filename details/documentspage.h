#pragma once
#include <QWidget>

class QSplitter;
class QTabWidget;
class QTableView;

namespace brevio {

class DataSetModel;
class GridView;
class TVantClientDataSet;

/// The document write-off page (tabBaixaDocumentos): the documents found in the event over the current
/// one's checkpoints, and what happened in the event, each on a tab of its own.
class DocumentsPage : public QWidget {
    Q_OBJECT
public:
    DocumentsPage(TVantClientDataSet *cdsDocumentosEncontrados, TVantClientDataSet *cdsCheckPointDoc,
                  TVantClientDataSet *cdsOcorreuBaixa, QWidget *parent);

    void SelectFirstTab();
    /// Opens the checkpoint rows empty, ready to fetch each document's rows as it becomes current.
    void OpenCheckPointDocEmpty();

private:
    TVantClientDataSet *cdsDocumentosEncontrados;
    TVantClientDataSet *cdsCheckPointDoc;
    TVantClientDataSet *cdsOcorreuBaixa;

    QTabWidget *pgcDetalheBaixa = nullptr;
    QWidget *cxTabSheet1 = nullptr;
    QSplitter *splDocumentos = nullptr; // the two-level documents grid: documents above, the current one's checkpoints below
    GridView *glvDocumentosEncontrados = nullptr;
    QTableView *gtvDocumentosEncontrados = nullptr;
    GridView *glvEventosDoc = nullptr;
    QTableView *gtvEventosDoc = nullptr;
    QWidget *tabDivergenciaDoc = nullptr;
    GridView *grdOcorrenciaBaixa = nullptr;
    QTableView *gtvOcorrenciaBaixa = nullptr;
    DataSetModel *dtsDocumentosEncontrados = nullptr;
    DataSetModel *dtsCheckPointDoc = nullptr;
    DataSetModel *dtsOcorreuBaixa = nullptr;
};

} // namespace brevio
