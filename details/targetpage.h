#pragma once
#include <QWidget>

namespace brevio {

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
};

} // namespace brevio
