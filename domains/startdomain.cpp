/*
 * Gives the main form the same domain selection as the selector widget. It declares the
 * catalogue's fields and binds the combo, reloads the catalogue and selects domain 1, and shows
 * the current domain's name in a label.
 */
#include "ui/frmbrevio.h"

#include "app/messages.h"
#include "data/clientdataset.h"
#include "domains/catalogue.h"
#include "domains/lookupcombo.h"
#include "ui/lookwidgets.h"

#include <QAction>

namespace brevio {

void TfrmBrevio::BuildDomainSelector()
{
    cdsDominio->setFields(domainCatalogueFields());
    bindLookupCombo(cmbDominios, cdsDominio, QStringLiteral("DSNOMEDOMINIO"));
    // Errors from the switch action go through runReported, with the form as parent.
    connect(actTrocarDominio, &QAction::triggered, this,
            [this] { messages::runReported(this, [this] { actTrocarDominioExecute(); }); });
}

void TfrmBrevio::SelectStartDomain()
{
    // Domain 1 is only selected and named: the connection stays on the configuration file's database.
    cdsDominio->close();
    // Reopened, so the key is looked up in a freshly read catalogue.
    cdsDominio->open();
    selectLookupKey(cmbDominios, cdsDominio, QStringLiteral("CDDOMINIO"), 1);
    ShowCurrentDomain();
}

void TfrmBrevio::ShowCurrentDomain()
{
    lblDominioAtual->setText(cdsDominio->fieldByName(QStringLiteral("DSNOMEDOMINIO")).asString());
}

} // namespace brevio
