/*
 * Binds the responses and accessories result sets to their grids and wires detail refreshing into
 * the main window. SetupDetails must run before any handler fires. It creates detailRefresh, which
 * the tab and focus handlers dereference, and connects those handlers, each wrapped in
 * messages::runReported.
 */
#include "ui/frmbrevio.h"

#include "app/messages.h"
#include "data/datasetmodel.h"
#include "details/helprespauto.h"
#include "details/refreshrules.h"
#include "details/respautomaticafields.h"
#include "ui/gridview.h"

#include <QHeaderView>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <memory>

namespace brevio {

void TfrmBrevio::SetupDetails()
{
    struct View { TVantClientDataSet *dataSet; const FieldDefs &fields; GridView *grid; std::span<const GridColumn> columns; };
    const View views[] = {
        {cdsRespAutomatica, respAutomaticaFields(), grdRespAutomatica, respAutomaticaColumns()},
        {cdsAcessVeic, acessVeicFields(), grdAcessVeic, acessVeicColumns()},
    };
    for (const View &v : views) {
        v.dataSet->setFields(v.fields);
        auto *model = new DataSetModel(v.dataSet, this);
        // The result set's name from its fourth character on, after "dts": cdsAcessVeic gives
        // dtsAcessVeic.
        model->setObjectName(QStringLiteral("dts") + v.dataSet->objectName().mid(3));
        v.grid->setModel(model);
        // Comes after setModel, since setting a model gives the view a new selection model, and
        // that one must be attached.
        model->attachSelection(v.grid->view()->selectionModel());
        applyGridColumns(*v.grid->view(), *model, v.columns);
    }
    // Only the accessories grid shares its width among its columns.
    gtvAcessVeic->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    // The callback reads the current tab of each set at run time; Always gives 0.
    detailRefresh = new DetailRefresh(*chains, [this](TabSet set) {
        switch (set) {
        case TabSet::Principal: return pgcPrincipal->currentIndex();
        case TabSet::SitRespAuto: return pgcSitRespAuto->currentIndex();
        case TabSet::DetalheBaixa: return pgcDetalheBaixa->currentIndex();
        case TabSet::Always: break;
        }
        return 0;
    });
    // Each handler is where the operator's action started: its errors stop there.
    const auto reported = [this](void (TfrmBrevio::*handler)()) {
        return [this, handler] { messages::runReported(this, [this, handler] { (this->*handler)(); }); };
    };
    // Each move of the event list's current record asks for a focused-event refresh.
    connect(cdsPrincipal, &TVantClientDataSet::currentChanged, this, reported(&TfrmBrevio::gtvPrincipalFocusedRecordChanged));
    connect(pgcPrincipal, &QTabWidget::currentChanged, this, reported(&TfrmBrevio::pgcPrincipalChange));
    connect(pgcSitRespAuto, &QTabWidget::currentChanged, this, reported(&TfrmBrevio::pgcSitRespAutoChange));
    connect(pgcDetalheBaixa, &QTabWidget::currentChanged, this, reported(&TfrmBrevio::pgcDetalheBaixaChange));
    // Not wrapped in reported: btnHelpRespAutoClick runs its body through runReported itself.
    connect(btnHelpRespAuto, &QToolButton::clicked, this, &TfrmBrevio::btnHelpRespAutoClick);
}

void TfrmBrevio::gtvPrincipalFocusedRecordChanged()
{
    // The grid reports a focused event while the list holds one; a closed or empty list keeps the views.
    if (cdsPrincipal->hasCurrentRecord())
        detailRefresh->run(Trigger::FocusedEventChanged);
}

void TfrmBrevio::pgcPrincipalChange() { detailRefresh->run(Trigger::PrincipalChanged); }
void TfrmBrevio::pgcSitRespAutoChange() { detailRefresh->run(Trigger::SitRespAutoChanged); }
void TfrmBrevio::pgcDetalheBaixaChange() { detailRefresh->run(Trigger::DetalheBaixaChanged); }

void TfrmBrevio::btnHelpRespAutoClick()
{
    // A fresh window each time, freed when its modal loop ends or fails.
    messages::runReported(this, [this] {
        // The unique_ptr frees the dialog when the lambda leaves, whether exec returns or throws.
        const std::unique_ptr<TfrmHelpRespAuto> help = std::make_unique<TfrmHelpRespAuto>(this);
        help->exec();
    });
}

} // namespace brevio
