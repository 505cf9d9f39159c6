#include "ui/frmbrevio.h"

#include "app/messages.h"
#include "data/datasetmodel.h"
#include "search/busycursor.h"
#include "search/eventlist.h"
#include "search/keyfilter.h"
#include "ui/dateedit.h"
#include "ui/focus.h"
#include "ui/gridview.h"

#include <QAction>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace brevio {

void TfrmBrevio::SetupSearch()
{
    new KeyPressFilter(edtViagem, [this](QChar &key) { edtViagemKeyPress(key); });
    // Closing what was found for the other criterion can fail on the server like any open.
    connect(edtViagem, &QLineEdit::textChanged, this,
            [this] { messages::runReported(this, [this] { edtViagemPropertiesEditValueChanged(); }); });
    connect(edtVeiculo, &QLineEdit::textChanged, this,
            [this] { messages::runReported(this, [this] { edtVeiculoPropertiesEditValueChanged(); }); });

    // The enabled states follow every change of what they read. These connections come after the
    // rules above, so the rules see the states from before the change, as between two input events.
    const auto update = [this] { aclPrincipalUpdate(); };
    connect(edtViagem, &QLineEdit::textChanged, this, update);
    connect(edtVeiculo, &QLineEdit::textChanged, this, update);
    connect(edtDataInicial, &DateEdit::dateChanged, this, update);
    connect(edtDataFinal, &DateEdit::dateChanged, this, update);
    connect(cmbDominios, &QComboBox::currentTextChanged, this, update);
    connect(cdsPrincipal, &TVantClientDataSet::currentChanged, this, update);

    cdsPrincipal->setFields(eventFields());
    dtsPrincipal = new DataSetModel(cdsPrincipal, this);
    grdPrincipal->setModel(dtsPrincipal);
    dtsPrincipal->attachSelection(gtvPrincipal->selectionModel());
    applyGridColumns(*gtvPrincipal, *dtsPrincipal, eventColumns());

    connect(actPesquisar, &QAction::triggered, this, &TfrmBrevio::actPesquisarExecute);
    aclPrincipalUpdate();
}

void TfrmBrevio::actPesquisarExecute()
{
    // Leaving the editor hands over what was typed in it before the criteria are read.
    focusIfPossible(btnPesquisar);
    if (!ValidateSearchCriteria())
        return;
    messages::runReported(this, [this] {
        {
            const BusyCursor busy;
            cdsPrincipal->close();
            EncodeSearchCriteria(*cdsPrincipal);
            cdsPrincipal->open();
        }
        const bool found = cdsPrincipal->hasCurrentRecord();
        if (!found)
            messages::showInformation(this, QStringLiteral("Não foi encontrado dados com os critérios de pesquisa."));
        pgcPrincipal->setEnabled(found);
    });
}

} // namespace brevio
