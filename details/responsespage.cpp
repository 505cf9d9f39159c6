/*
 * Builds the automatic responses page: a tab widget with two tabs, each holding a grid bound to
 * one client data set. The constructor creates the tabs and grids first. Then, for each pair, it
 * declares the data set's fields, wraps the data set in a DataSetModel owned by the page, gives
 * the model to the grid, ties the model to the grid's selection and applies the column list. Only
 * the accessories grid stretches its columns. SelectFirstTab brings the execution tab back to the
 * front.
 */
#include "details/responsespage.h"

#include "controls/layoutkit.h"
#include "data/clientdataset.h"
#include "data/datasetmodel.h"
#include "details/respautomaticafields.h"
#include "grid/gridcolumns.h"
#include "grid/gridview.h"

#include <QHeaderView>
#include <QTabWidget>
#include <QTableView>

namespace brevio {

ResponsesPage::ResponsesPage(TVantClientDataSet *cdsRespAutomatica, TVantClientDataSet *cdsAcessVeic, QWidget *parent)
    : QWidget(parent), cdsRespAutomatica(cdsRespAutomatica), cdsAcessVeic(cdsAcessVeic)
{
    setObjectName(QStringLiteral("tabRespAutomatica"));
    pgcSitRespAuto = tabSetIn(this, QStringLiteral("pgcSitRespAuto"));
    tabExecucaoRespAuto = addTab(pgcSitRespAuto, QStringLiteral("tabExecucaoRespAuto"),
                                 QStringLiteral("Situação da execução"));
    tabAcessVeic = addTab(pgcSitRespAuto, QStringLiteral("tabAcessVeic"), QStringLiteral("Acessório do veículo"));
    grdRespAutomatica = gridFilling(tabExecucaoRespAuto, "grdRespAutomatica", "gtvRespAutomatica");
    grdAcessVeic = gridFilling(tabAcessVeic, "grdAcessVeic", "gtvAcessVeic");
    gtvRespAutomatica = grdRespAutomatica->view();
    gtvAcessVeic = grdAcessVeic->view();

    struct View {
        TVantClientDataSet *dataSet;
        const FieldDefs &fields;
        GridView *grid;
        std::span<const GridColumn> columns;
    };
    // Each entry pairs a data set with its declared fields, its grid and its columns, so both
    // grids go through the same steps in the loop below.
    const View views[] = {
        {cdsRespAutomatica, respAutomaticaFields(), grdRespAutomatica, respAutomaticaColumns()},
        {cdsAcessVeic, acessVeicFields(), grdAcessVeic, acessVeicColumns()},
    };
    for (const View &v : views) {
        // The fields are declared before the model wraps the data set, so the model and the column
        // list below both see them.
        v.dataSet->setFields(v.fields);
        auto *model = new DataSetModel(v.dataSet, this);
        // The model is named after the data set, with its first three characters replaced by dts:
        // a data set named cdsAcessVeic gives dtsAcessVeic.
        model->setObjectName(QStringLiteral("dts") + v.dataSet->objectName().mid(3));
        v.grid->setModel(model);
        // Attached only after setModel, since the view creates a new selection model for each
        // model it is given.
        model->attachSelection(v.grid->view()->selectionModel());
        applyGridColumns(*v.grid->view(), *model, v.columns);
    }
    // The responses keep the widths the view fixes; the accessories share the view's width.
    gtvAcessVeic->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

void ResponsesPage::SelectFirstTab() { pgcSitRespAuto->setCurrentIndex(0); }

} // namespace brevio
