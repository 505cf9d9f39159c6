#pragma once
#include <QTabWidget>

namespace brevio {

class DocumentsPage;
class ResponsesPage;
class TargetPage;
class TVantClientDataSet;

/// The result sets the detail views show, from the window's chains.
struct DetailDataSets {
    TVantClientDataSet *cdsRespAutomatica;
    TVantClientDataSet *cdsAcessVeic;
    TVantClientDataSet *cdsDocumentosEncontrados;
    TVantClientDataSet *cdsCheckPointDoc;
    TVantClientDataSet *cdsOcorreuBaixa;
    TVantClientDataSet *cdsAlvo;
    TVantClientDataSet *cdsNGAAlvo;
};

/// The detail tab set under the event list (pgcPrincipal): the responses and accessories page, the
/// documents page and the target page, in that order, which feature code relies on.
class DetailTabs : public QTabWidget {
    Q_OBJECT
public:
    DetailTabs(const DetailDataSets &dataSets, QWidget *parent);

    /// Shows the first tab of this set and of each inner set.
    void SelectFirstDetailTabs();
    /// Drops every detail row held, keeping the documents' checkpoint link ready for the next search.
    void CloseDetailDataSets();
    /// Opens the checkpoint rows empty, ready to fetch each document's rows as it becomes current.
    void OpenCheckPointDocEmpty();

private:
    DetailDataSets m_dataSets;
    ResponsesPage *tabRespAutomatica;
    DocumentsPage *tabBaixaDocumentos;
    TargetPage *tabInfAlvo;
};

} // namespace brevio
