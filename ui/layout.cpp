/*
 * Builds the main window's skeleton: the font, a white background, the three actions, a
 * fixed-height top bar over a work area, and the three main tabs. The actions are created from a
 * table of member pointers before BuildTopBar runs, because it uses actTrocarDominio. The tab
 * pages are added before the Build*Tab calls that fill them. A DefaultButtons filter ties each of
 * the first two tabs to its search button.
 */
#include "ui/frmbrevio.h"

#include "ui/buttons.h"
#include "ui/defaultbuttons.h"
#include "ui/layoutkit.h"
#include "ui/lookwidgets.h"
#include "ui/styles.h"

#include <QAction>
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

    struct ActionDef {
        QAction *TfrmBrevio::*member;
        const char *name;
        const char *caption;
        const char *hint;
        const char *picture;
    };
    static const ActionDef actions[] = {
        {&TfrmBrevio::actPesquisar, "actPesquisar", "", "Pesquisar registro", pictures::search},
        {&TfrmBrevio::actTrocarDominio, "actTrocarDominio", "Trocar", "Trocar domínio", nullptr},
        {&TfrmBrevio::actPesquisarCheckPoint, "actPesquisarCheckPoint", "", "Pesquisar", pictures::search},
    };
    // Captions and hints are read as UTF-8 because they hold accented text; the picture is
    // optional, so actTrocarDominio gets no icon.
    for (const ActionDef &def : actions) {
        auto *action = new QAction(QString::fromUtf8(def.caption), this);
        action->setObjectName(QString::fromLatin1(def.name));
        action->setToolTip(QString::fromUtf8(def.hint));
        if (def.picture)
            action->setIcon(QIcon(QString::fromLatin1(def.picture)));
        this->*def.member = action;
    }

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("frmBrevioClient"));
    setCentralWidget(client);
    QBoxLayout *rows = flatLayout(client);
    Panel1 = new Panel(QStringLiteral("Panel1"), client);
    Panel1->setFixedHeight(47);
    rows->addWidget(Panel1);
    Panel2 = new Panel(QStringLiteral("Panel2"), client);
    rows->addWidget(Panel2, 1);
    // This must run after the action loop, since it puts actTrocarDominio on a button, and after
    // Panel1 exists, since it fills that panel.
    BuildTopBar();

    pgcInformacoes = tabSetIn(Panel2, QStringLiteral("pgcInformacoes"));
    cxTabSheet2 = addTab(pgcInformacoes, QStringLiteral("cxTabSheet2"), QStringLiteral("Eventos da viagem"));
    cxTabSheet3 = addTab(pgcInformacoes, QStringLiteral("cxTabSheet3"),
                         QStringLiteral("Histórico CMD / Mensagens / Check Point"));
    tabInformacaoRegra = addTab(pgcInformacoes, QStringLiteral("tabInformacaoRegra"),
                                QStringLiteral("Informações sobre regra de GR"));
    BuildEventsTab();
    BuildHistoryTab();
    BuildRuleTab();

    // Only the events and history tabs get a default button; the rule tab has none.
    installEventFilter(new DefaultButtons(
        pgcInformacoes, {{cxTabSheet2, btnPesquisar}, {cxTabSheet3, btnPesquisaHist}}, this));
}

} // namespace brevio
