#pragma once
#include <QWidget>

class QTableView;

namespace brevio {

class GridView;
class Panel;
class TVantClientDataSet;

/// The target page (tabInfAlvo): the target's editors across the top, the alert types suppressed
/// at it on the left and its centre and radius on the right.
class TargetPage : public QWidget {
    Q_OBJECT
public:
    TargetPage(TVantClientDataSet *cdsAlvo, TVantClientDataSet *cdsNGAAlvo, QWidget *parent);

private:
    TVantClientDataSet *cdsAlvo;
    TVantClientDataSet *cdsNGAAlvo;

    Panel *pnlAlvoTopo = nullptr;        // the target's editors
    GridView *grdNGAAlvo = nullptr;
    QTableView *gtvNGAAlvo = nullptr;
    Panel *pnlAlvoCoordenadas = nullptr; // centre and radius
};

} // namespace brevio
