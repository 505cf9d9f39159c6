#pragma once
#include <QWidget>

class QAction;
class QSplitter;
class QTableView;
class QToolButton;

namespace brevio {

class CriteriaBar;
class DataSetModel;
class GridView;
class Panel;
class StyledLabel;
class TVantClientDataSet;

/// The trip event tab: the search button and the current domain's name over the event list, and
/// below them, behind a splitter, the detail tab set the window hands over. Owns the search action.
class EventsTab : public QWidget {
    Q_OBJECT
public:
    /// criteria is read by the search; details (pgcPrincipal) fills the lower pane, enabled only
    /// while events are listed.
    EventsTab(TVantClientDataSet *cdsPrincipal, CriteriaBar *criteria, QWidget *details, QWidget *parent);

    /// The tab's default button, which Enter clicks.
    QToolButton *searchButton() const { return btnPesquisar; }
    /// Opens the trip's track; enabled only while the event list holds rows.
    QToolButton *trackButton() const { return btnTrajeto; }
    /// Writes the trip's report; enabled only while the event list holds rows.
    QToolButton *reportButton() const { return btnRelatorio; }
    void setDomainName(const QString &name);
    /// The current domain's name, as the tab shows it over the list.
    QString domainName() const;

private:
    void BuildLayout();
    void actPesquisarExecute();

    TVantClientDataSet *cdsPrincipal;
    CriteriaBar *m_criteria;
    QWidget *pgcPrincipal;
    DataSetModel *dtsPrincipal = nullptr;

    QAction *actPesquisar = nullptr;
    QSplitter *Splitter1 = nullptr;
    Panel *Panel9 = nullptr;
    Panel *Panel10 = nullptr;
    QToolButton *btnPesquisar = nullptr;
    QToolButton *btnTrajeto = nullptr;
    QToolButton *btnRelatorio = nullptr;
    StyledLabel *lblDominioAtual = nullptr;
    GridView *grdPrincipal = nullptr;
    QTableView *gtvPrincipal = nullptr;
};

} // namespace brevio
