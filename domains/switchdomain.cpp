#include "ui/frmbrevio.h"

#include "app/cipher.h"
#include "app/messages.h"
#include "data/clientdataset.h"
#include "ui/dateedit.h"

#include <QLineEdit>

namespace brevio {

void TfrmBrevio::actTrocarDominioExecute()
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
        messages::showInformation(this, QStringLiteral("Não foi possível alterar o domínio!"));
        requestTermination();
        return;
    }

    ApplyUniformLook();
    SelectFirstDetailTabs();
    // Enabled states follow input, and this handler is one input: they change only after it. So the
    // trip editor takes the focus only if it was enabled before the criteria were cleared.
    const bool tripEditorEnabled = edtViagem->isEnabled();
    edtViagem->clear();
    edtVeiculo->clear();
    edtDataInicial->setValue({});
    edtDataFinal->setValue({});
    cdsPrincipal->close();
    OpenCheckPointDocEmpty();
    ShowCurrentDomain();
    if (edtViagem->isVisible() && tripEditorEnabled)
        edtViagem->setFocus();
}

} // namespace brevio
