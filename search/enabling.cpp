#include "ui/frmbrevio.h"

#include "search/criteria.h"
#include "ui/dateedit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

namespace brevio {

void TfrmBrevio::aclPrincipalUpdate()
{
    const SearchCriteria criteria = ReadSearchCriteria();
    const bool domain = domainShown(cmbDominios->currentText());
    for (QWidget *editor : {static_cast<QWidget *>(edtVeiculo), static_cast<QWidget *>(edtDataInicial),
                            static_cast<QWidget *>(edtDataFinal)})
        editor->setEnabled(domain && !criteria.tripGiven());
    edtViagem->setEnabled(domain && !criteria.plateGiven() && !criteria.startGiven() && !criteria.endGiven());
    pgcInformacoes->setTabEnabled(pgcInformacoes->indexOf(tabInformacaoRegra),
                                  domain && cdsPrincipal->fieldByName(QStringLiteral("CDVIAG")).asInteger() > 0);
}

} // namespace brevio
