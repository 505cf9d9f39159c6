#include "domains/domainselector.h"

#include "config/cipher.h"
#include "controls/messages.h"
#include "data/clientdataset.h"
#include "data/connection.h"

namespace brevio {

void DomainSelector::actTrocarDominioExecute()
{
    const QString password = CryptText(cdsDominio->GetStrValue(QStringLiteral("DSSENHABANCO")), cipherKey(), false);
    try {
        scnPrincipal.disconnect();
        // The host name column, not DSNUMEROIP, names the server.
        scnPrincipal.setLogin(cdsDominio->GetStrValue(QStringLiteral("DSSERVERNAME")),
                              cdsDominio->GetStrValue(QStringLiteral("DSLOGINBANCO")), password,
                              cdsDominio->GetStrValue(QStringLiteral("DSDATABASENAME")));
        scnPrincipal.connect();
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
