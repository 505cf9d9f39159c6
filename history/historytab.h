#pragma once
#include <QWidget>

class QAction;
class QGroupBox;
class QTableView;
class QToolButton;

namespace brevio {

class GridView;
class Panel;
class TVantClientDataSet;

/// The trip history tab (commands, messages and checkpoints): the filter bar with its search action
/// over the list and the chosen entry's texts, the state and dates column at the right.
class HistoryTab : public QWidget {
    Q_OBJECT
public:
    HistoryTab(TVantClientDataSet *cdsCheckPoint, QWidget *parent);

    /// The tab's default button, which Enter clicks.
    QToolButton *searchButton() const { return btnPesquisaHist; }

private:
    TVantClientDataSet *cdsCheckPoint;

    QAction *actPesquisarCheckPoint = nullptr;
    Panel *Panel5 = nullptr; // list area
    Panel *Panel8 = nullptr; //   filter bar
    QToolButton *btnPesquisaHist = nullptr;
    Panel *Panel7 = nullptr; //   text column
    QGroupBox *grbDescricaoBasica = nullptr;
    QGroupBox *grbDescricaoCompleta = nullptr;
    GridView *cxGrid1 = nullptr;
    QTableView *cxGridDBTableView1 = nullptr;
    Panel *Panel6 = nullptr; // state and dates
};

} // namespace brevio
