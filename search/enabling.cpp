/*
 * Enables the plate and date editors only while no trip is typed, and the trip editor only while
 * no plate or date is given; with no domain shown, all four are disabled.
 */
#include "search/criteriabar.h"

#include "controls/dateedit.h"
#include "search/criteria.h"

#include <QLineEdit>

namespace brevio {

void CriteriaBar::UpdateEditorsEnabled(bool domainShown)
{
    const SearchCriteria criteria = ReadSearchCriteria();
    for (QWidget *editor : {static_cast<QWidget *>(edtVeiculo), static_cast<QWidget *>(edtDataInicial),
                            static_cast<QWidget *>(edtDataFinal)})
        editor->setEnabled(domainShown && !criteria.tripGiven());
    // For example, a typed plate keeps the trip editor disabled.
    edtViagem->setEnabled(domainShown && !criteria.plateGiven() && !criteria.startGiven() && !criteria.endGiven());
}

} // namespace brevio
