#include "track/trackwindow.h"

#include "controls/layoutkit.h"
#include "controls/messages.h"
#include "data/clientdataset.h"
#include "track/searchkey.h"
#include "track/trackdata.h"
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
    const std::vector<track::EventPosition> events = track::readEventPositions(*cdsPrincipal);
    // The history joins the events only when it was searched for the same trip, or plate and days: positions
    // of another trip under these markers would tell a story that never happened.
    const track::SearchKey listed = track::SearchKey::of(*cdsPrincipal), historical = track::SearchKey::of(*cdsCheckPoint);
    const bool sameSearch = listed == historical;
    track::HistoryPositions history = sameSearch ? track::readHistoryPositions(*cdsCheckPoint) : track::HistoryPositions{};
    track::TrackData data = track::projectTrack(events, history.points, std::move(history.trips));
    if (!events.empty())
        data.caption = listed.caption();
    if (!sameSearch && cdsCheckPoint->isActive() && !cdsCheckPoint->isEmpty())
        data.note = QStringLiteral("Histórico de outra pesquisa (%1): não desenhado").arg(historical.caption());
    m_view->setTrack(std::move(data));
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
