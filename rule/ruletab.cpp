#include "rule/ruletab.h"

#include "ui/gridview.h"
#include "ui/layoutkit.h"
#include "ui/lookwidgets.h"

#include <QBoxLayout>
#include <QLabel>

namespace brevio {

RuleTab::RuleTab(const RuleDataSets &dataSets, QWidget *parent) : QWidget(parent), m_dataSets(dataSets)
{
    setObjectName(QStringLiteral("tabInformacaoRegra"));
    pnlRegraTopo = new Panel(QStringLiteral("pnlRegraTopo"), this);
    auto *below = new QWidget(this);
    below->setObjectName(QStringLiteral("pnlRegraCorpo"));
    pnlRegraListas = new Panel(QStringLiteral("pnlRegraListas"), below);
    pnlRegraServicos = new Panel(QStringLiteral("pnlRegraServicos"), below);

    struct ListDef {
        QLabel *RuleTab::*label;
        GridView *RuleTab::*grid;
        QTableView *RuleTab::*view;
        const char *labelName;
        const char *caption;
        const char *gridName;
        const char *viewName;
    };
    static const ListDef lists[] = {
        {&RuleTab::lblNaoGerarAlertaARisco, &RuleTab::cxGrid2, &RuleTab::cxGridDBTableView2,
         "lblNaoGerarAlertaARisco", "Não gerar alerta(s) - Dentro da área de risco", "cxGrid2", "cxGridDBTableView2"},
        {&RuleTab::lblNaoGerarAlerta, &RuleTab::cxGrid3, &RuleTab::cxGridDBTableView3,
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
    QBoxLayout *page = flatLayout(this);
    page->addWidget(pnlRegraTopo);
    page->addWidget(below, 1);
}

} // namespace brevio
