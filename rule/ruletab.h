#pragma once
#include <QWidget>

class QLabel;
class QTableView;

namespace brevio {

class GridView;
class Panel;
class TVantClientDataSet;

/// The result sets the risk rule tab shows, from the window's chains.
struct RuleDataSets {
    TVantClientDataSet *cdsRegra;
    TVantClientDataSet *cdsNaoGerarAlertaARisco;
    TVantClientDataSet *cdsNaoGerarAlerta;
};

/// The risk rule tab: the rule's editors and kind across the top, the two lists of alert types not
/// raised (inside and outside the risk area) on the left, services and intervals on the right.
class RuleTab : public QWidget {
    Q_OBJECT
public:
    RuleTab(const RuleDataSets &dataSets, QWidget *parent);

private:
    RuleDataSets m_dataSets;

    Panel *pnlRegraTopo = nullptr;     // editors bar and the rule kind's box
    Panel *pnlRegraListas = nullptr;   // the two alert-type lists
    Panel *pnlRegraServicos = nullptr; // services and interval boxes
    QLabel *lblNaoGerarAlertaARisco = nullptr;
    GridView *cxGrid2 = nullptr;
    QTableView *cxGridDBTableView2 = nullptr;
    QLabel *lblNaoGerarAlerta = nullptr;
    GridView *cxGrid3 = nullptr;
    QTableView *cxGridDBTableView3 = nullptr;
};

} // namespace brevio
