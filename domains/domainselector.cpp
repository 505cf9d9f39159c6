/*
 * Builds the top bar's domain selector: a label, a combo box listing the catalogue's domains, and
 * a button that runs the switch action. The constructor places the parts at fixed geometry,
 * declares the catalogue's fields and binds the combo to DSNOMEDOMINIO, so picking an entry moves
 * the catalogue's current record. SelectStartDomain reloads the catalogue and selects domain 1.
 * ShowCurrentDomain then records the current record's key and name, which a cancelled switch uses
 * to select the previous domain again.
 */
#include "domains/domainselector.h"

#include "controls/buttons.h"
#include "controls/layoutkit.h"
#include "controls/messages.h"
#include "controls/styles.h"
#include "data/clientdataset.h"
#include "domains/catalogue.h"
#include "domains/lookupcombo.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QToolButton>

namespace brevio {

DomainSelector::DomainSelector(Connection &scnPrincipal, TVantClientDataSet *cdsDominio, QWidget *parent)
    : QWidget(parent), scnPrincipal(scnPrincipal), cdsDominio(cdsDominio)
{
    setObjectName(QStringLiteral("pnlDominios"));
    actTrocarDominio = newAction(QStringLiteral("actTrocarDominio"), QStringLiteral("Trocar"),
                                 QStringLiteral("Trocar domínio"), nullptr, this);
    lblDominios = named(new QLabel(QStringLiteral("Selecione o domínio de trabalho"), this), "lblDominios");
    lblDominios->setFont(boldFont("MS Sans Serif"));
    cmbDominios = named(new QComboBox(this), "cmbDominios");
    cxButton1 = actionButton(QStringLiteral("cxButton1"), this, actTrocarDominio);
    // In the design's bar these stand at x = 410, 410 and 656.
    lblDominios->setGeometry(0, 5, 240, 14);
    cmbDominios->setGeometry(0, 20, 240, 22);
    cxButton1->setGeometry(246, 19, 70, 24);
    // The width spans the combo's 240, the 6-pixel gap and the 70-wide button: 246 + 70 = 316.
    setGeometry(410, 0, 316, 47);

    // Declared before bindLookupCombo, which needs the result set's fields declared.
    cdsDominio->setFields(domainCatalogueFields());
    bindLookupCombo(cmbDominios, cdsDominio, QStringLiteral("DSNOMEDOMINIO"));
    // Errors thrown by the switch go through runReported with the window as parent.
    connect(actTrocarDominio, &QAction::triggered, this,
            [this] { messages::runReported(window(), [this] { actTrocarDominioExecute(); }); });
}

QList<QWidget *> DomainSelector::focusOrder() const { return {cmbDominios, cxButton1}; }

void DomainSelector::SelectStartDomain()
{
    // Domain 1 is only selected and named: the connection stays on the configuration file's database.
    cdsDominio->close();
    // Closing first makes open read the catalogue anew, even when it was already open.
    cdsDominio->open();
    selectLookupKey(cmbDominios, cdsDominio, QStringLiteral("CDDOMINIO"), 1);
    ShowCurrentDomain();
}

bool DomainSelector::ChooseDomain(const QString &name)
{
    // MatchFixedString compares without regard to case, so "producao" finds an entry shown as
    // "PRODUCAO".
    const int entry = cmbDominios->findText(name, Qt::MatchFixedString);
    // Setting the index emits currentIndexChanged, which the lookup link turns into a move of the
    // current record.
    if (entry >= 0)
        cmbDominios->setCurrentIndex(entry);
    return entry >= 0;
}

void DomainSelector::ShowCurrentDomain()
{
    m_shownKey = cdsDominio->fieldByName(QStringLiteral("CDDOMINIO")).value();
    m_shownName = cdsDominio->fieldByName(QStringLiteral("DSNOMEDOMINIO")).asString();
    emit currentDomainShown(m_shownName);
}

} // namespace brevio
