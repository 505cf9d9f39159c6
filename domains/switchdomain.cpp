#include "domains/domainselector.h"

#include "config/cipher.h"
#include "controls/messages.h"
#include "data/clientdataset.h"
#include "data/connection.h"
#include "data/dataerror.h"
#include "domains/lookupcombo.h"

#include <QComboBox>

namespace brevio {

void DomainSelector::actTrocarDominioExecute()
{
    const QString password = CryptText(cdsDominio->GetStrValue(QStringLiteral("DSSENHABANCO")), cipherKey(), false);
    const KeyValueList previous = scnPrincipal.params();
    try {
        scnPrincipal.disconnect();
        // The host name column, not DSNUMEROIP, names the server.
        scnPrincipal.setLogin(cdsDominio->GetStrValue(QStringLiteral("DSSERVERNAME")),
                              cdsDominio->GetStrValue(QStringLiteral("DSLOGINBANCO")), password,
                              cdsDominio->GetStrValue(QStringLiteral("DSDATABASENAME")));
        scnPrincipal.connect();
    } catch (const Cancelled &) {
        // The operator stopped the login, which is no failure: the domain in use stays, reconnected by the next
        // statement, and the selector shows it again so that it does not name a domain that was never reached.
        scnPrincipal.restore(previous);
        selectLookupKey(cmbDominios, cdsDominio, QStringLiteral("CDDOMINIO"), m_shownKey);
        throw Cancelled(QStringLiteral("A troca de domínio foi cancelada. O domínio de trabalho continua sendo %1.")
                            .arg(m_shownName));
    } catch (const std::exception &) {
        // There is no way back to the previous connection: the program ends.
        messages::showInformation(window(), QStringLiteral("Não foi possível alterar o domínio!"));
        emit switchFailed();
        return;
    }
    emit domainSwitched();
    ShowCurrentDomain();
}

} // namespace brevio
