#include "details/targetpage.h"

#include "ui/gridview.h"
#include "ui/layoutkit.h"
#include "ui/lookwidgets.h"

#include <QBoxLayout>

namespace brevio {

TargetPage::TargetPage(TVantClientDataSet *cdsAlvo, TVantClientDataSet *cdsNGAAlvo, QWidget *parent)
    : QWidget(parent), cdsAlvo(cdsAlvo), cdsNGAAlvo(cdsNGAAlvo)
{
    setObjectName(QStringLiteral("tabInfAlvo"));
    // The editors' strip across the top, the suppressed alert types at the left (a third), the
    // coordinates panel filling the rest.
    pnlAlvoTopo = new Panel(QStringLiteral("pnlAlvoTopo"), this);
    pnlAlvoTopo->setFixedHeight(46);
    auto *below = new QWidget(this);
    below->setObjectName(QStringLiteral("pnlAlvoCorpo"));
    grdNGAAlvo = new GridView(QStringLiteral("grdNGAAlvo"), QStringLiteral("gtvNGAAlvo"), below);
    gtvNGAAlvo = grdNGAAlvo->view();
    pnlAlvoCoordenadas = new Panel(QStringLiteral("pnlAlvoCoordenadas"), below);
    QBoxLayout *row = flatLayout(below, false);
    row->addWidget(grdNGAAlvo, 1);
    row->addWidget(pnlAlvoCoordenadas, 2);
    QBoxLayout *column = flatLayout(this);
    column->addWidget(pnlAlvoTopo);
    column->addWidget(below, 1);
}

} // namespace brevio
