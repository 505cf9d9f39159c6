#include "ui/frmbrevio.h"

#include "app/cipher.h"
#include "app/messages.h"
#include "data/clientdataset.h"
#include "ui/dateedit.h"

#include <QLineEdit>

namespace brevio {

namespace {

// Connection parameter ← catalogue field, in the order they are set; no field: the deciphered password.
struct SwitchParameter { const char *param; const char *field; };
constexpr SwitchParameter switchParameters[] = {
    {"HostName", "DSSERVERNAME"},
    {"User_Name", "DSLOGINBANCO"},
    {"PASSWORD", nullptr},
    {"DATABASE", "DSDATABASENAME"},
};

} // namespace

void TfrmBrevio::actTrocarDominioExecute()
{
    const QString password = CryptText(cdsDominio->GetStrValue(QStringLiteral("DSSENHABANCO")), cipherKey(), false);
    try {
        scnPrincipal.disconnect();
        for (const SwitchParameter &p : switchParameters)
            scnPrincipal.params().setValue(QLatin1String(p.param),
                                           p.field ? cdsDominio->GetStrValue(QLatin1String(p.field)) : password);
        scnPrincipal.connect();
    } catch (const std::exception &) {
        // There is no way back to the previous connection: the program ends.
        messages::showInformation(this, QStringLiteral("Não foi possível alterar o domínio!"));
        requestTermination();
        return;
    }

    ApplyUniformLook();
    SelectFirstDetailTabs();
    edtViagem->clear();
    edtVeiculo->clear();
    edtDataInicial->setValue({});
    edtDataFinal->setValue({});
    cdsPrincipal->close();
    OpenCheckPointDocEmpty();
    ShowCurrentDomain();
    if (edtViagem->isVisible() && edtViagem->isEnabled())
        edtViagem->setFocus();
}

} // namespace brevio
