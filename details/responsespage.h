#pragma once
#include <QWidget>

class QTabWidget;
class QTableView;

namespace brevio {

class GridView;
class TVantClientDataSet;

/// The automatic responses page (tabRespAutomatica): the responses' execution and the vehicle's
/// accessories, each on a tab of its own.
class ResponsesPage : public QWidget {
    Q_OBJECT
public:
    ResponsesPage(TVantClientDataSet *cdsRespAutomatica, TVantClientDataSet *cdsAcessVeic, QWidget *parent);

    void SelectFirstTab();

private:
    TVantClientDataSet *cdsRespAutomatica;
    TVantClientDataSet *cdsAcessVeic;

    QTabWidget *pgcSitRespAuto = nullptr;
    QWidget *tabExecucaoRespAuto = nullptr;
    GridView *grdRespAutomatica = nullptr;
    QTableView *gtvRespAutomatica = nullptr;
    QWidget *tabAcessVeic = nullptr;
    GridView *grdAcessVeic = nullptr;
    QTableView *gtvAcessVeic = nullptr;
};

} // namespace brevio
