#pragma once
#include <QWidget>
#include <vector>

class QAction;
class QCheckBox;
class QGroupBox;
class QTableView;
class QToolButton;

namespace brevio {

class CriteriaSource;
class DataSetModel;
class DBRadioGroup;
class GridView;
class Panel;
class TVantClientDataSet;
class TVantDBMemo;

/// The trip history tab (commands, messages and checkpoints): the filter bar with its search action
/// over the list and the chosen entry's texts, the state and dates column at the right. Only its own
/// search opens or closes the history; it reads nothing of the event list.
class HistoryTab : public QWidget {
    Q_OBJECT
public:
    /// criteria is read by the search, as the event search reads it.
    HistoryTab(TVantClientDataSet *cdsCheckPoint, CriteriaSource *criteria, QWidget *parent);

    /// The tab's default button, which Enter clicks.
    QToolButton *searchButton() const { return btnPesquisaHist; }

private:
    void BuildLayout();
    void BuildFilterBar();
    void BuildStatePanel();
    void actPesquisarCheckPointExecute();
    void actPesquisarCheckPointUpdate();
    void SearchHistory();

    TVantClientDataSet *cdsCheckPoint;
    CriteriaSource *m_criteria;
    DataSetModel *dtsCheckPoint = nullptr;

    QAction *actPesquisarCheckPoint = nullptr;
    Panel *Panel5 = nullptr; // list area
    Panel *Panel8 = nullptr; //   filter bar
    std::vector<QCheckBox *> m_kindBoxes; ///< in the order of kindBoxes()
    QToolButton *btnPesquisaHist = nullptr;
    Panel *Panel7 = nullptr; //   text column
    QGroupBox *grbDescricaoBasica = nullptr;
    TVantDBMemo *VantDBMemo1 = nullptr;
    QGroupBox *grbDescricaoCompleta = nullptr;
    TVantDBMemo *VantDBMemo2 = nullptr;
    GridView *cxGrid1 = nullptr;
    QTableView *cxGridDBTableView1 = nullptr;
    Panel *Panel6 = nullptr; // state and dates
    DBRadioGroup *cxDBRadioGroup1 = nullptr;
};

} // namespace brevio
