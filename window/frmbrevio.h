#pragma once
#include "data/chains.h"
#include "data/connection.h"
#include "launch/launchrequest.h"

#include <QDateTime>
#include <QMainWindow>
#include <functional>
#include <optional>

class QLabel;
class QTabWidget;
class QTimer;
class QToolButton;

namespace brevio {

class CriteriaBar;
class DetailTabs;
class DomainSelector;
class EventsTab;
class HistoryTab;
class Panel;
class RememberedLayout;
class RuleTab;
class StyledLabel;
class TrackWindow;

/// The program's only working window: the start sequence, the connection with its chains, and the
/// shell that holds each feature's room (the criteria bar and the domain selector in the top bar;
/// the event, history and rule tabs) and wires them to one another.
class TfrmBrevio : public QMainWindow {
    Q_OBJECT
public:
    /// Builds the layout, runs the start sequence against the configuration file at configPath and restores
    /// the operator's layout kept in layoutFolder (none is kept without a folder).
    explicit TfrmBrevio(const QString &configPath, const QString &layoutFolder = QString(), QWidget *parent = nullptr);
    ~TfrmBrevio() override;

    /// Opens the window maximised, unless the operator's layout gives it a geometry of its own.
    void showAtStart();

    /// True when the start sequence failed and asked the program to end before the operator uses the window.
    bool terminationRequested() const { return m_terminationRequested; }

    /// The clock the window reads the moment from (the trip report's); the system's unless a test sets one.
    void setClock(std::function<QDateTime()> now) { m_now = std::move(now); }

    /// Gives every grid view of tag 0 the template look with its navigator counter, makes the
    /// styled labels and group boxes transparent and the panels take their parent's colour.
    /// Running it again changes nothing further.
    void ApplyUniformLook();

    /// Runs a search asked for at launch as the operator would: picks its domain in the list and switches to it,
    /// types the criteria and presses the search button of the events tab. While a modal box is open or a
    /// statement runs, the search waits for them to end; a newer request replaces one still waiting.
    void RunLaunchRequest(const LaunchRequest &request);
    /// Shows the window in front of the others, restored if it was minimised.
    void BringToFront();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // start-up (app/)
    void FormCreate();
    void FormShow();
    void btnSairClick();
    void btnHelpRespAutoClick();
    void btnRestaurarLayoutClick();
    void requestTermination();

    // the shell and the wiring between the rooms (ui/)
    TVantClientDataSet *cds(const char *root) const;
    void BuildLayout();
    void BuildTopBar();
    void ConnectRooms();
    void aclPrincipalUpdate();
    void CloseDetailDataSets();
    void DomainSwitched();
    void pgcInformacoesChange();
    void btnTrajetoClick();
    void btnRelatorioClick();
    void RunPendingLaunch();
    void LaunchSearch(const LaunchRequest &request);

    // The one connection and the thirteen chains, created with the window and living as long as it.
    Connection scnPrincipal;
    Chains *chains = nullptr;
    TVantClientDataSet *cdsPrincipal = nullptr;

    Panel *Panel1 = nullptr; // top bar
    CriteriaBar *criteria = nullptr;
    DomainSelector *domains = nullptr;
    QLabel *imgSemCriptografia = nullptr; ///< beside the domain while the session runs in the clear
    StyledLabel *cxLabel3 = nullptr;
    QToolButton *btnRestaurarLayout = nullptr;
    QToolButton *btnHelpRespAuto = nullptr;
    QToolButton *btnSair = nullptr;

    Panel *Panel2 = nullptr; // work area
    QTabWidget *pgcInformacoes = nullptr;
    EventsTab *events = nullptr;
    DetailTabs *details = nullptr;
    HistoryTab *history = nullptr;
    RuleTab *rule = nullptr;
    TrackWindow *trajeto = nullptr; // made on first use, then shown again

    RememberedLayout *m_layout = nullptr;
    std::optional<LaunchRequest> m_pendingLaunch;
    QTimer *m_launchWait = nullptr;
    QString m_configPath;
    bool m_terminationRequested = false;
    std::function<QDateTime()> m_now = [] { return QDateTime::currentDateTime(); };
};

} // namespace brevio
