#include "search/criteriabar.h"

#include "controls/dateedit.h"
#include "search/criteria.h"

#include <QLineEdit>
#include <algorithm>

namespace brevio {

SearchCriteria CriteriaBar::ReadSearchCriteria() const
{
    return {edtViagem->text(), maskedText(*edtVeiculo), edtDataInicial->value(), edtDataFinal->value()};
}

void CriteriaBar::edtViagemKeyPress(QChar &key)
{
    static constexpr char16_t accepted[] = {u'0', u'1', u'2', u'3', u'4', u'5', u'6', u'7', u'8', u'9', u',',
                                            8 /* Backspace */, 3 /* Ctrl+C */, 22 /* Ctrl+V */, 24 /* Ctrl+X */};
    if (std::find(std::begin(accepted), std::end(accepted), key.unicode()) == std::end(accepted))
        key = QChar();
}

// A trip number and a plate are never kept together: the criterion typed last wins, and what was
// found for the other one is closed. Clearing the other editor runs its rule once more, which then
// finds this editor enabled or empty and does nothing.

void CriteriaBar::edtViagemPropertiesEditValueChanged()
{
    if (!ReadSearchCriteria().plateGiven() || edtVeiculo->isEnabled())
        return;
    edtVeiculo->clear();
    edtDataInicial->setValue({});
    edtDataFinal->setValue({});
    emit criterionReplaced();
}

void CriteriaBar::edtVeiculoPropertiesEditValueChanged()
{
    if (edtViagem->text().isEmpty() || edtViagem->isEnabled())
        return;
    edtViagem->clear();
    emit criterionReplaced();
}

} // namespace brevio
