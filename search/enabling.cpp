#include "ui/frmbrevio.h"

#include "search/criteria.h"
#include "ui/dateedit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>

namespace brevio {

namespace {
/// Qt leaves a tab that it disables for another one; here only the operator chooses the tab shown.
void setTabEnabledInPlace(QTabWidget &tabs, QWidget *page, bool enabled)
{
    QTabBar *bar = tabs.tabBar();
    const QSignalBlocker blocker(bar);
    const int shown = bar->currentIndex();
    tabs.setTabEnabled(tabs.indexOf(page), enabled);
    bar->setCurrentIndex(shown);
}
} // namespace

void TfrmBrevio::aclPrincipalUpdate()
{
    const SearchCriteria criteria = ReadSearchCriteria();
    const bool domain = domainShown(cmbDominios->currentText());
    for (QWidget *editor : {static_cast<QWidget *>(edtVeiculo), static_cast<QWidget *>(edtDataInicial),
                            static_cast<QWidget *>(edtDataFinal)})
        editor->setEnabled(domain && !criteria.tripGiven());
    edtViagem->setEnabled(domain && !criteria.plateGiven() && !criteria.startGiven() && !criteria.endGiven());
    setTabEnabledInPlace(*pgcInformacoes, tabInformacaoRegra,
                         domain && cdsPrincipal->fieldByName(QStringLiteral("CDVIAG")).asInteger() > 0);
}

} // namespace brevio
