/*
 * Connects the rooms to one another and to the window's handlers. Most slots go through reported,
 * so errors in a handler are shown by the default error report. aclPrincipalUpdate recomputes the
 * enabled states from the domain shown and the current trip. DomainSwitched resets the criteria,
 * the main data set and the details after a domain change.
 */
#include "window/frmbrevio.h"

#include "controls/layoutkit.h"
#include "controls/messages.h"
#include "details/detailtabs.h"
#include "details/helprespauto.h"
#include "domains/domainselector.h"
#include "rule/ruletab.h"
#include "search/criteria.h"
#include "search/criteriabar.h"
#include "search/eventstab.h"
#include "track/trackwindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

namespace brevio {

void TfrmBrevio::ConnectRooms()
{
    // Turns a member handler into a slot; the inner lambda's [&] captures only the copies held by
    // the outer lambda, which live for the whole call.
    const auto reported = [this](void (TfrmBrevio::*handler)()) {
        return [this, handler] { messages::runReported(this, [&] { (this->*handler)(); }); };
    };
    connect(criteria, &CriteriaBar::criterionReplaced, this, reported(&TfrmBrevio::CloseDetailDataSets));
    connect(domains, &DomainSelector::currentDomainShown, events, &EventsTab::setDomainName);
    connect(domains, &DomainSelector::domainSwitched, this, reported(&TfrmBrevio::DomainSwitched));
    // A failed switch ends the program; LaunchSearch checks the flag this sets right after it
    // clicks the switch button.
    connect(domains, &DomainSelector::switchFailed, this, &TfrmBrevio::requestTermination);
    connect(btnSair, &QToolButton::clicked, this, &TfrmBrevio::btnSairClick);
    connect(btnHelpRespAuto, &QToolButton::clicked, this, reported(&TfrmBrevio::btnHelpRespAutoClick));
    connect(btnRestaurarLayout, &QToolButton::clicked, this, reported(&TfrmBrevio::btnRestaurarLayoutClick));
    // Connected before the update below, and Qt calls slots in connection order, so on a change of
    // current record the details follow first and the enabled states after.
    connect(cdsPrincipal, &TVantClientDataSet::currentChanged, details, &DetailTabs::gtvPrincipalFocusedRecordChanged);
    connect(pgcInformacoes, &QTabWidget::currentChanged, this, reported(&TfrmBrevio::pgcInformacoesChange));
    connect(events->trackButton(), &QToolButton::clicked, this, reported(&TfrmBrevio::btnTrajetoClick));
    connect(events->reportButton(), &QToolButton::clicked, this, reported(&TfrmBrevio::btnRelatorioClick));

    // The enabled states follow every change of what they read.
    const auto update = reported(&TfrmBrevio::aclPrincipalUpdate);
    connect(criteria, &CriteriaBar::edited, this, update);
    connect(domains->selector(), &QComboBox::currentTextChanged, this, update);
    connect(cdsPrincipal, &TVantClientDataSet::currentChanged, this, update);
    // Run once now so the states are right before any signal fires.
    aclPrincipalUpdate();
}

void TfrmBrevio::btnHelpRespAutoClick() { ShowHelpRespAuto(this); }

void TfrmBrevio::aclPrincipalUpdate()
{
    // The rule tab is enabled only when a domain is shown and the current CDVIAG is positive; a
    // CDVIAG of 0 keeps it disabled.
    const bool domain = domainShown(domains->selector()->currentText());
    criteria->UpdateEditorsEnabled(domain);
    setTabEnabledInPlace(*pgcInformacoes, rule,
                         domain && cdsPrincipal->fieldByName(QStringLiteral("CDVIAG")).asInteger() > 0);
}

void TfrmBrevio::pgcInformacoesChange()
{
    // The rule is fetched each time its tab becomes active, never otherwise.
    if (pgcInformacoes->currentWidget() == rule)
        rule->LoadRule(cdsPrincipal->GetIntValue(QStringLiteral("CDVIAG")),
                       cdsPrincipal->GetDateTimeValue(QStringLiteral("DTEVT")));
}

void TfrmBrevio::btnTrajetoClick()
{
    // Made once with the window as parent, so later clicks show the same window again.
    if (!trajeto)
        trajeto = new TrackWindow(cdsPrincipal, cds("CheckPoint"), this);
    trajeto->show();
    trajeto->raise();
    trajeto->activateWindow();
}

void TfrmBrevio::CloseDetailDataSets()
{
    cdsPrincipal->close();
    details->CloseDetailDataSets();
}

void TfrmBrevio::DomainSwitched()
{
    ApplyUniformLook();
    details->SelectFirstDetailTabs();
    // Enabled states follow input, and this handler is one input: they change only after it. So the
    // trip editor takes the focus only if it was enabled before the criteria were cleared.
    const bool tripEditorEnabled = criteria->Clear();
    cdsPrincipal->close();
    details->OpenCheckPointDocEmpty();
    // The visibility check keeps the focus off the trip editor while it is hidden.
    if (criteria->tripEditor()->isVisible() && tripEditorEnabled)
        criteria->tripEditor()->setFocus();
}

} // namespace brevio
