#include "ui/frmbrevio.h"

#include "search/criteria.h"
#include "ui/dateedit.h"

#include <QLineEdit>
#include <algorithm>

namespace brevio {

SearchCriteria TfrmBrevio::ReadSearchCriteria() const
{
    return {edtViagem->text(), maskedText(*edtVeiculo), edtDataInicial->value(), edtDataFinal->value()};
}

void TfrmBrevio::edtViagemKeyPress(QChar &key)
{
    static constexpr char16_t accepted[] = {u'0', u'1', u'2', u'3', u'4', u'5', u'6', u'7', u'8', u'9', u',',
                                            8 /* Backspace */, 3 /* Ctrl+C */, 22 /* Ctrl+V */, 24 /* Ctrl+X */};
    if (std::find(std::begin(accepted), std::end(accepted), key.unicode()) == std::end(accepted))
        key = QChar();
}

// A trip number and a plate are never kept together: the criterion typed last wins, and what was
// found for the other one is closed. Clearing the other editor runs its rule once more, which then
// finds this editor enabled or empty and does nothing.

void TfrmBrevio::edtViagemPropertiesEditValueChanged()
{
    if (!ReadSearchCriteria().plateGiven() || edtVeiculo->isEnabled())
        return;
    edtVeiculo->clear();
    edtDataInicial->setValue({});
    edtDataFinal->setValue({});
    CloseDetailDataSets();
}

void TfrmBrevio::edtVeiculoPropertiesEditValueChanged()
{
    if (edtViagem->text().isEmpty() || edtViagem->isEnabled())
        return;
    edtViagem->clear();
    CloseDetailDataSets();
}

void TfrmBrevio::CloseDetailDataSets()
{
    for (TVantClientDataSet *dataSet : {cdsPrincipal, cdsDocumentosEncontrados, cdsCheckPointDoc, cdsOcorreuBaixa,
                                        cdsRespAutomatica, cdsAlvo, cdsNGAAlvo, cdsAcessVeic})
        dataSet->close();
    // The checkpoint rows held so far go; the link keeps working for the next search.
    OpenCheckPointDocEmpty();
}

} // namespace brevio
