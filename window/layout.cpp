/*
 * Builds the client area: a fixed 47-pixel top bar over a work area that takes all the remaining
 * height, holding a tab set with the events, history and rule tabs. The details pages get the main
 * data set and seven chain data sets. The events tab is handed those details along with the
 * criteria bar.
 */
#include "window/frmbrevio.h"

#include "controls/defaultbuttons.h"
#include "controls/layoutkit.h"
#include "controls/lookwidgets.h"
#include "controls/styles.h"
#include "details/detailtabs.h"
#include "history/historytab.h"
#include "rule/ruletab.h"
#include "search/criteriabar.h"
#include "search/eventstab.h"

#include <QBoxLayout>
#include <QTabWidget>
#include <QToolButton>

namespace brevio {

void TfrmBrevio::BuildLayout()
{
    installFontSubstitutions();
    setFont(QFont(QStringLiteral("Segoe UI"), 8));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    resize(964, 765); // the design's client area; the window opens maximised

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("frmBrevioClient"));
    setCentralWidget(client);
    QBoxLayout *rows = flatLayout(client);
    Panel1 = new Panel(QStringLiteral("Panel1"), client);
    Panel1->setFixedHeight(47);
    rows->addWidget(Panel1);
    Panel2 = new Panel(QStringLiteral("Panel2"), client);
    rows->addWidget(Panel2, 1);
    // Must come before the tabs, because it creates criteria, and the events and history tabs are
    // built with it.
    BuildTopBar();

    pgcInformacoes = tabSetIn(Panel2, QStringLiteral("pgcInformacoes"));
    details = new DetailTabs({cdsPrincipal, cds("RespAutomatica"), cds("AcessVeic"), cds("DocumentosEncontrados"),
                              cds("CheckPointDoc"), cds("OcorreuBaixa"), cds("Alvo"), cds("NGAAlvo")},
                             pgcInformacoes);
    events = new EventsTab(cdsPrincipal, criteria, details, pgcInformacoes);
    history = new HistoryTab(cds("CheckPoint"), criteria, pgcInformacoes);
    // The rule tab draws its data sets from the chains, not from single data sets picked by name.
    rule = new RuleTab(ruleDataSets(*chains), pgcInformacoes);
    pgcInformacoes->addTab(events, QStringLiteral("Eventos da viagem"));
    pgcInformacoes->addTab(history, QStringLiteral("Histórico CMD / Mensagens / Check Point"));
    pgcInformacoes->addTab(rule, QStringLiteral("Informações sobre regra de GR"));

    // Only the two search tabs are paired with a search button; the rule tab has none.
    installEventFilter(new DefaultButtons(
        pgcInformacoes, {{events, events->searchButton()}, {history, history->searchButton()}}, this));
}

} // namespace brevio
