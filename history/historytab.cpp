#include "history/historytab.h"

#include "ui/buttons.h"
#include "ui/gridview.h"
#include "ui/layoutkit.h"
#include "ui/lookwidgets.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QToolButton>

namespace brevio {

namespace {
QGroupBox *framedBox(const char *name, const char *title, QWidget *parent)
{
    auto *box = new QGroupBox(QString::fromUtf8(title), parent);
    box->setObjectName(QString::fromLatin1(name));
    flatLayout(box)->setContentsMargins(4, 4, 4, 4);
    return box;
}
} // namespace

HistoryTab::HistoryTab(TVantClientDataSet *cdsCheckPoint, QWidget *parent) : QWidget(parent), cdsCheckPoint(cdsCheckPoint)
{
    setObjectName(QStringLiteral("cxTabSheet3"));
    actPesquisarCheckPoint = newAction(QStringLiteral("actPesquisarCheckPoint"), QString(),
                                       QStringLiteral("Pesquisar"), pictures::search, this);

    Panel5 = new Panel(QStringLiteral("Panel5"), this);
    Panel6 = new Panel(QStringLiteral("Panel6"), this);
    Panel6->setFixedWidth(168);
    QBoxLayout *columns = flatLayout(this, false);
    columns->addWidget(Panel5, 1);
    columns->addWidget(Panel6);

    // The kind check boxes stand in three columns at the bar's left; the button follows them.
    Panel8 = new Panel(QStringLiteral("Panel8"), Panel5);
    Panel8->setFixedHeight(49);
    btnPesquisaHist = pictureButton(QStringLiteral("btnPesquisaHist"), Panel8, actPesquisarCheckPoint);
    btnPesquisaHist->move(336, 3);

    auto *body = new QWidget(Panel5);
    body->setObjectName(QStringLiteral("pnlHistoricoCorpo"));
    cxGrid1 = new GridView(QStringLiteral("cxGrid1"), QStringLiteral("cxGridDBTableView1"), body);
    cxGrid1->setFooterVisible(true);
    cxGridDBTableView1 = cxGrid1->view();
    Panel7 = new Panel(QStringLiteral("Panel7"), body);
    Panel7->setFixedWidth(247);
    grbDescricaoBasica = framedBox("grbDescricaoBasica", " Descrição básica ", Panel7);
    grbDescricaoBasica->setFixedHeight(120);
    grbDescricaoCompleta = framedBox("grbDescricaoCompleta", " Descrição completa ", Panel7);
    QBoxLayout *text = flatLayout(Panel7);
    text->addWidget(grbDescricaoBasica);
    text->addWidget(grbDescricaoCompleta, 1);

    QBoxLayout *row = flatLayout(body, false);
    row->addWidget(cxGrid1, 1);
    row->addWidget(Panel7);
    QBoxLayout *list = flatLayout(Panel5);
    list->addWidget(Panel8);
    list->addWidget(body, 1);
}

} // namespace brevio
