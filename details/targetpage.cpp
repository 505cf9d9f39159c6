#include "details/targetpage.h"

#include "data/clientdataset.h"
#include "details/targetfields.h"
#include "details/targetview.h"

namespace brevio {

TargetPage::TargetPage(TVantClientDataSet *cdsAlvo, TVantClientDataSet *cdsNGAAlvo, QWidget *parent)
    : QWidget(parent), cdsAlvo(cdsAlvo), cdsNGAAlvo(cdsNGAAlvo)
{
    setObjectName(QStringLiteral("tabInfAlvo"));
    cdsAlvo->setFields(alvoFields());
    cdsNGAAlvo->setFields(ngaAlvoFields());
    buildTargetView(this, cdsAlvo, cdsNGAAlvo);
}

} // namespace brevio
