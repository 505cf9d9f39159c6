#include "track/trackwindow.h"

#include "controls/layoutkit.h"
#include "controls/messages.h"
#include "data/clientdataset.h"
#include "track/listedtrack.h"
#include "track/trackview.h"

#include <QBoxLayout>

namespace brevio {

TrackWindow::TrackWindow(TVantClientDataSet *cdsPrincipal, TVantClientDataSet *cdsCheckPoint, QWidget *parent)
    // a dialog's frame keeps it above the main window the operator clicks in, while both stay usable
    : QWidget(parent, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint), cdsPrincipal(cdsPrincipal), cdsCheckPoint(cdsCheckPoint),
      m_view(new track::TrackView(this))
{
    setObjectName(QStringLiteral("frmTrajeto"));
    setWindowTitle(QStringLiteral("Trajeto"));
    setAttribute(Qt::WA_WindowPropagation); // the main window's font and palette
    flatLayout(this)->addWidget(m_view);
    resize(900, 640);

    // rowsReset announces every open, close and replacement of the rows, an empty open included.
    connect(cdsPrincipal, &TVantClientDataSet::rowsReset, this, &TrackWindow::listsChanged);
    connect(cdsCheckPoint, &TVantClientDataSet::rowsReset, this, &TrackWindow::listsChanged);
    connect(cdsPrincipal, &TVantClientDataSet::currentChanged, this, &TrackWindow::followFocus);
    connect(m_view, &track::TrackView::markerClicked, this, &TrackWindow::focusEvent);
}

void TrackWindow::showEvent(QShowEvent *event)
{
    if (m_stale)
        reload();
    QWidget::showEvent(event);
}

void TrackWindow::listsChanged()
{
    m_stale = true;
    if (isVisible())
        reload();
}

void TrackWindow::reload()
{
    m_view->setTrack(track::listedTrack(*cdsPrincipal, *cdsCheckPoint));
    m_stale = false;
    followFocus();
}

void TrackWindow::followFocus() { m_view->setFocusedRow(cdsPrincipal->currentRow()); }

void TrackWindow::focusEvent(int row)
{
    // The list's own move: the grid and the detail tabs follow it; a detail's failed fetch is reported here.
    messages::runReported(this, [&] { cdsPrincipal->moveTo(row); });
}

} // namespace brevio
