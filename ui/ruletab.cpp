#include "ui/frmbrevio.h"

#include "ui/gridview.h"
#include "ui/layoutkit.h"
#include "ui/lookwidgets.h"

#include <QBoxLayout>
#include <QLabel>

namespace brevio {

void TfrmBrevio::BuildRuleTab()
{
    pnlRegraTopo = new Panel(QStringLiteral("pnlRegraTopo"), tabInformacaoRegra);
    auto *below = new QWidget(tabInformacaoRegra);
    below->setObjectName(QStringLiteral("pnlRegraCorpo"));
    pnlRegraListas = new Panel(QStringLiteral("pnlRegraListas"), below);
    pnlRegraServicos = new Panel(QStringLiteral("pnlRegraServicos"), below);

    struct ListDef {
        QLabel *TfrmBrevio::*label;
        GridView *TfrmBrevio::*grid;
        QTableView *TfrmBrevio::*view;
        const char *labelName;
        const char *caption;
        const char *gridName;
        const char *viewName;
    };
    static const ListDef lists[] = {
        {&TfrmBrevio::lblNaoGerarAlertaARisco, &TfrmBrevio::cxGrid2, &TfrmBrevio::cxGridDBTableView2,
         "lblNaoGerarAlertaARisco", "Não gerar alerta(s) - Dentro da área de risco", "cxGrid2", "cxGridDBTableView2"},
        {&TfrmBrevio::lblNaoGerarAlerta, &TfrmBrevio::cxGrid3, &TfrmBrevio::cxGridDBTableView3,
         "lblNaoGerarAlerta", "Não gerar alerta(s) - Fora da área de risco", "cxGrid3", "cxGridDBTableView3"},
    };
    QBoxLayout *column = flatLayout(pnlRegraListas);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(3);
    for (const ListDef &def : lists) {
        auto *label = new QLabel(QString::fromUtf8(def.caption), pnlRegraListas);
        label->setObjectName(QString::fromLatin1(def.labelName));
        auto *grid = new GridView(QString::fromLatin1(def.gridName), QString::fromLatin1(def.viewName), pnlRegraListas);
        grid->setFooterVisible(true);
        column->addWidget(label);
        column->addWidget(grid, 1);
        this->*def.label = label;
        this->*def.grid = grid;
        this->*def.view = grid->view();
    }

    QBoxLayout *row = flatLayout(below, false);
    row->addWidget(pnlRegraListas, 1);
    row->addWidget(pnlRegraServicos, 2);
    QBoxLayout *page = flatLayout(tabInformacaoRegra);
    page->addWidget(pnlRegraTopo);
    page->addWidget(below, 1);
}

} // namespace brevio
