/*
 * Lays out the event tab as a vertical splitter. The upper pane (Panel9) holds a button strip
 * (Panel10) above the event grid, and the lower pane is the detail widget the constructor
 * receives. The strip shows the search, track and report buttons and a bold red label with the
 * current domain's name. The label's text is the domain name that setDomainName and domainName
 * write and read.
 */
#include "search/eventstab.h"

#include "controls/buttons.h"
#include "controls/layoutkit.h"
#include "controls/lookwidgets.h"
#include "grid/gridview.h"

#include <QBoxLayout>
#include <QSplitter>
#include <QSplitterHandle>
#include <QToolButton>

namespace brevio {

void EventsTab::BuildLayout()
{
    // This is both panes' minimum height and the lower pane's starting size. Because children
    // cannot collapse, neither pane can be dragged below it.
    constexpr int kPaneMinimum = 300;

    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(3);
    Splitter1->setChildrenCollapsible(false);
    Splitter1->setOpaqueResize(true);
    flatLayout(this)->addWidget(Splitter1);

    Panel9 = new Panel(QStringLiteral("Panel9"), Splitter1);
    Panel9->setMinimumHeight(kPaneMinimum);
    Panel10 = new Panel(QStringLiteral("Panel10"), Panel9);
    Panel10->setFixedHeight(48);
    // actPesquisar must already exist here, because the button takes its look and behaviour from
    // it.
    btnPesquisar = pictureButton(QStringLiteral("btnPesquisar"), Panel10, actPesquisar);
    btnTrajeto = textButton(QStringLiteral("btnTrajeto"), QStringLiteral("Trajeto"), Panel10);
    // This copies the search button's height as it stands now, so it depends on pictureButton
    // having sized that button already.
    btnTrajeto->setFixedHeight(btnPesquisar->height());
    btnTrajeto->setMinimumWidth(72);
    btnRelatorio = textButton(QStringLiteral("btnRelatorio"), QStringLiteral("Relatório da viagem"), Panel10);
    btnRelatorio->setFixedHeight(btnPesquisar->height());
    lblDominioAtual = new StyledLabel(QStringLiteral("lblDominioAtual"), QString(), Panel10);
    QFont bold = lblDominioAtual->font();
    bold.setBold(true);
    lblDominioAtual->setFont(bold);
    QPalette red = lblDominioAtual->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    lblDominioAtual->setPalette(red);
    // The strip is 48 high with margins of 3 above and below, leaving 42, and 21 is half of that.
    lblDominioAtual->setFixedHeight(21); // the strip's lower half
    QBoxLayout *strip = flatLayout(Panel10, false);
    strip->setContentsMargins(3, 3, 3, 3);
    strip->setSpacing(6);
    strip->addWidget(btnPesquisar);
    strip->addWidget(btnTrajeto);
    strip->addWidget(btnRelatorio);
    // Stretch 1 gives the label all of the strip's spare width, and the bottom alignment keeps it
    // in the lower half.
    strip->addWidget(lblDominioAtual, 1, Qt::AlignBottom);

    grdPrincipal = new GridView(QStringLiteral("grdPrincipal"), QStringLiteral("gtvPrincipal"), Panel9);
    // The inner table view is what the constructor uses for the selection model and the columns.
    gtvPrincipal = grdPrincipal->view();
    QBoxLayout *pane = flatLayout(Panel9);
    pane->addWidget(Panel10);
    pane->addWidget(grdPrincipal, 1);

    // QSplitter::addWidget reparents the detail widget, making it the splitter's second child at
    // index 1.
    Splitter1->addWidget(pgcPrincipal);
    pgcPrincipal->setMinimumHeight(kPaneMinimum);
    pgcPrincipal->setEnabled(false); // until a search finds events

    // The upper pane keeps its height when the window grows; the detail tabs take the rest.
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({387, kPaneMinimum});
    // Handle 0 sits before the first widget and is never shown, so handle 1 is the visible divider
    // between the panes.
    Splitter1->handle(1)->setCursor(Qt::SizeVerCursor);
}

void EventsTab::setDomainName(const QString &name) { lblDominioAtual->setText(name); }

QString EventsTab::domainName() const { return lblDominioAtual->text(); }

} // namespace brevio
