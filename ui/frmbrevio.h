#pragma once
#include "data/chains.h"
#include "data/connection.h"

#include <QMainWindow>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSplitter;
class QTabWidget;
class QTableView;
class QToolButton;

namespace brevio {

class DataSetModel;
class DateEdit;
class GridView;
class Panel;
class StyledLabel;
struct SearchCriteria;

/// The program's only working window. Its members keep the names the operators' documentation uses;
/// each feature folder defines the handlers that belong to it and builds its own tab.
class TfrmBrevio : public QMainWindow {
    Q_OBJECT
public:
    /// Builds the layout and runs the start sequence against the configuration file at configPath.
    explicit TfrmBrevio(const QString &configPath, QWidget *parent = nullptr);
    ~TfrmBrevio() override;

    /// True when the start sequence failed and asked the program to end before the operator uses the window.
    bool terminationRequested() const { return m_terminationRequested; }

    /// Gives every grid view of tag 0 the template look with its navigator counter, makes the
    /// styled labels and group boxes transparent and the panels take their parent's colour.
    /// Running it again changes nothing further.
    void ApplyUniformLook();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // start-up (app/)
    void FormCreate();
    void FormShow();
    void btnSairClick();
    void requestTermination();
    void SelectFirstDetailTabs();

    // domains/
    void BuildDomainSelector();
    void SelectStartDomain();
    void ShowCurrentDomain();
    void actTrocarDominioExecute();

    // details/
    void DeclareCheckPointDocFields();
    void OpenCheckPointDocEmpty();

    // rule/
    void pgcInformacoesChange();

    // search/
    void SetupSearch();
    SearchCriteria ReadSearchCriteria() const;
    void edtViagemKeyPress(QChar &key);
    void edtViagemPropertiesEditValueChanged();
    void edtVeiculoPropertiesEditValueChanged();
    void CloseDetailDataSets();
    void aclPrincipalUpdate();
    /// Shows the first failing check's message and moves the focus; false ends the calling action.
    bool ValidateSearchCriteria();
    static int DaysBetweenDates(double first, double second);
    /// Fills cdViag, nrPlaca, dtIni and dtFim of dataSet from the criteria editors.
    void EncodeSearchCriteria(TVantClientDataSet &dataSet) const;
    void actPesquisarExecute();

    // layout (ui/)
    void CreateChains();
    void BuildLayout();
    void BuildTopBar();
    void BuildEventsTab();
    void BuildDetailTabs();
    void BuildHistoryTab();
    void BuildRuleTab();

    QAction *actPesquisar = nullptr;
    QAction *actTrocarDominio = nullptr;
    QAction *actPesquisarCheckPoint = nullptr;

    Panel *Panel1 = nullptr; // top bar
    QLabel *Label1 = nullptr;
    QLineEdit *edtViagem = nullptr;
    QLabel *Label7 = nullptr;
    QLineEdit *edtVeiculo = nullptr;
    StyledLabel *cxLabel1 = nullptr;
    DateEdit *edtDataInicial = nullptr;
    StyledLabel *cxLabel2 = nullptr;
    DateEdit *edtDataFinal = nullptr;
    QLabel *lblDominios = nullptr;
    QComboBox *cmbDominios = nullptr;
    QToolButton *cxButton1 = nullptr;
    StyledLabel *cxLabel3 = nullptr;
    QToolButton *btnHelpRespAuto = nullptr;
    QToolButton *btnSair = nullptr;

    Panel *Panel2 = nullptr; // work area
    QTabWidget *pgcInformacoes = nullptr;
    QWidget *cxTabSheet2 = nullptr;
    QWidget *cxTabSheet3 = nullptr;
    QWidget *tabInformacaoRegra = nullptr;

    Panel *Panel9 = nullptr; // events tab
    Panel *Panel10 = nullptr;
    QToolButton *btnPesquisar = nullptr;
    StyledLabel *lblDominioAtual = nullptr;
    GridView *grdPrincipal = nullptr;
    QTableView *gtvPrincipal = nullptr;
    QSplitter *Splitter1 = nullptr;

    QTabWidget *pgcPrincipal = nullptr; // detail tabs
    QWidget *tabRespAutomatica = nullptr;
    QTabWidget *pgcSitRespAuto = nullptr;
    QWidget *tabExecucaoRespAuto = nullptr;
    GridView *grdRespAutomatica = nullptr;
    QTableView *gtvRespAutomatica = nullptr;
    QWidget *tabAcessVeic = nullptr;
    GridView *grdAcessVeic = nullptr;
    QTableView *gtvAcessVeic = nullptr;
    QWidget *tabBaixaDocumentos = nullptr;
    QTabWidget *pgcDetalheBaixa = nullptr;
    QWidget *cxTabSheet1 = nullptr;
    QSplitter *grdDocumentosEncontrados = nullptr; // documents above, the current one's checkpoints below
    GridView *glvDocumentosEncontrados = nullptr;
    QTableView *gtvDocumentosEncontrados = nullptr;
    GridView *glvEventosDoc = nullptr;
    QTableView *gtvEventosDoc = nullptr;
    QWidget *tabDivergenciaDoc = nullptr;
    GridView *grdOcorrenciaBaixa = nullptr;
    QTableView *gtvOcorrenciaBaixa = nullptr;
    QWidget *tabInfAlvo = nullptr;
    Panel *pnlAlvoTopo = nullptr;        // the target's editors
    GridView *grdNGAAlvo = nullptr;
    QTableView *gtvNGAAlvo = nullptr;
    Panel *pnlAlvoCoordenadas = nullptr; // centre and radius

    Panel *Panel5 = nullptr; // history tab: list area
    Panel *Panel8 = nullptr; //   filter bar
    QToolButton *btnPesquisaHist = nullptr;
    Panel *Panel7 = nullptr; //   text column
    QGroupBox *grbDescricaoBasica = nullptr;
    QGroupBox *grbDescricaoCompleta = nullptr;
    GridView *cxGrid1 = nullptr;
    QTableView *cxGridDBTableView1 = nullptr;
    Panel *Panel6 = nullptr; //   state and dates

    Panel *pnlRegraTopo = nullptr;     // rule tab: editors bar and the rule kind's box
    Panel *pnlRegraListas = nullptr;   //   the two alert-type lists
    Panel *pnlRegraServicos = nullptr; //   services and interval boxes
    QLabel *lblNaoGerarAlertaARisco = nullptr;
    GridView *cxGrid2 = nullptr;
    QTableView *cxGridDBTableView2 = nullptr;
    QLabel *lblNaoGerarAlerta = nullptr;
    GridView *cxGrid3 = nullptr;
    QTableView *cxGridDBTableView3 = nullptr;

    // The one connection and the thirteen chains, created with the window and living as long as it.
    Connection scnPrincipal;
    Chains *chains = nullptr;
    TVantClientDataSet *cdsPrincipal = nullptr;
    DataSetModel *dtsPrincipal = nullptr;
    TVantClientDataSet *cdsRespAutomatica = nullptr;
    TVantClientDataSet *cdsDocumentosEncontrados = nullptr;
    TVantClientDataSet *cdsCheckPointDoc = nullptr;
    TVantClientDataSet *cdsOcorreuBaixa = nullptr;
    TVantClientDataSet *cdsAlvo = nullptr;
    TVantClientDataSet *cdsNGAAlvo = nullptr;
    TVantClientDataSet *cdsAcessVeic = nullptr;
    TVantClientDataSet *cdsCheckPoint = nullptr;
    TVantClientDataSet *cdsRegra = nullptr;
    TVantClientDataSet *cdsNaoGerarAlertaARisco = nullptr;
    TVantClientDataSet *cdsNaoGerarAlerta = nullptr;
    TVantClientDataSet *cdsDominio = nullptr;

    QString m_configPath;
    bool m_terminationRequested = false;
};

} // namespace brevio
