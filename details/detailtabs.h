#pragma once
#include <QTabWidget>

#include <memory>

namespace brevio {

class DetailRefresh;
class DocumentsPage;
class ResponsesPage;
class TargetPage;
class TVantClientDataSet;

/// The result sets the detail views show, from the window's chains.
struct DetailDataSets {
    TVantClientDataSet *cdsPrincipal; ///< the event list: its current record is the focused event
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
    ~DetailTabs() override;

    /// The event grid's focus moved: reloads what the active tabs show for the focused event. Errors go to
    /// the default error report; the views of the rules after a failing one keep what they held.
    void gtvPrincipalFocusedRecordChanged();

    /// Shows the first tab of this set and of each inner set; moved from code, they reload nothing.
    void SelectFirstDetailTabs();
    /// Drops every detail row held, keeping the documents' checkpoint link ready for the next search.
    void CloseDetailDataSets();
    /// Opens the checkpoint rows empty, ready to fetch each document's rows as it becomes current.
    void OpenCheckPointDocEmpty();

private:
    void pgcPrincipalChange();
    void pgcSitRespAutoChange();
    void pgcDetalheBaixaChange();

    DetailDataSets m_dataSets;
    ResponsesPage *tabRespAutomatica;
    DocumentsPage *tabBaixaDocumentos;
    TargetPage *tabInfAlvo;
    QTabWidget *pgcSitRespAuto;
    QTabWidget *pgcDetalheBaixa;
    std::unique_ptr<DetailRefresh> m_refresh;
};

} // namespace brevio
