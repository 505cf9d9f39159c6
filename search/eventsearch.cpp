/*
 * Builds the trip event tab around a client dataset and runs its search. The constructor lays out
 * the widgets, gives the dataset the event fields, and wraps it in a DataSetModel that the grid
 * shows with the event columns. The search action runs actPesquisarExecute through
 * messages::runReported. That method validates the criteria bar, reopens the dataset with the
 * encoded criteria, and enables the detail pane only when a row is current. The track and report
 * buttons follow the dataset's rowsReset signal.
 */
#include "search/eventstab.h"

#include "controls/busycursor.h"
#include "controls/buttons.h"
#include "controls/focus.h"
#include "controls/messages.h"
#include "data/clientdataset.h"
#include "data/datasetmodel.h"
#include "grid/gridcolumns.h"
#include "grid/gridview.h"
#include "search/criteriabar.h"
#include "search/eventlist.h"

#include <QAction>
#include <QTableView>
#include <QToolButton>

namespace brevio {

EventsTab::EventsTab(TVantClientDataSet *cdsPrincipal, CriteriaBar *criteria, QWidget *details, QWidget *parent)
    : QWidget(parent), cdsPrincipal(cdsPrincipal), m_criteria(criteria), pgcPrincipal(details)
{
    setObjectName(QStringLiteral("cxTabSheet2"));
    // The action must exist before BuildLayout, which hands it to the search button.
    actPesquisar = newAction(QStringLiteral("actPesquisar"), QString(), QStringLiteral("Pesquisar registro"),
                             pictures::search, this);
    BuildLayout();
    for (QToolButton *button : {btnTrajeto, btnRelatorio})
        button->setEnabled(false); // until a search lists events

    cdsPrincipal->setFields(eventFields());
    dtsPrincipal = new DataSetModel(cdsPrincipal, this);
    grdPrincipal->setModel(dtsPrincipal);
    // QTableView::setModel replaces the view's selection model, so attaching only works after the
    // grid has its model.
    dtsPrincipal->attachSelection(gtvPrincipal->selectionModel());
    applyGridColumns(*gtvPrincipal, *dtsPrincipal, eventColumns());

    connect(actPesquisar, &QAction::triggered, this,
            [this] { messages::runReported(window(), [this] { actPesquisarExecute(); }); });
    // rowsReset announces every open and close of the list, an empty open included.
    connect(cdsPrincipal, &TVantClientDataSet::rowsReset, this, [this] {
        // This is true only for an open list with at least one row, so an empty result keeps both
        // buttons off.
        const bool listed = this->cdsPrincipal->isActive() && !this->cdsPrincipal->isEmpty();
        for (QToolButton *button : {btnTrajeto, btnRelatorio})
            button->setEnabled(listed);
    });
}

void EventsTab::actPesquisarExecute()
{
    // Leaving the editor hands over what was typed in it before the criteria are read.
    focusIfPossible(btnPesquisar);
    if (!m_criteria->ValidateSearchCriteria())
        return;
    {
        const BusyCursor busy;
        // Criteria are encoded into a closed dataset and take effect when it reopens.
        cdsPrincipal->close();
        m_criteria->EncodeSearchCriteria(*cdsPrincipal);
        cdsPrincipal->open();
    }
    // An empty result leaves the detail pane disabled and explains why. The busy cursor has
    // already gone when the message box appears.
    const bool found = cdsPrincipal->hasCurrentRecord();
    if (!found)
        messages::showInformation(window(), QStringLiteral("Não foi encontrado dados com os critérios de pesquisa."));
    pgcPrincipal->setEnabled(found);
}

} // namespace brevio
