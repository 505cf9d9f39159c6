/*
 * Writes the trip report as a PDF. It asks for a path named after the current search, then gathers
 * the report from the connection and the main data set. It builds the track from the listed
 * positions and the CheckPoint data set, and gives the writer a callback that draws the whole
 * track.
 */
#include "window/frmbrevio.h"

#include "controls/busycursor.h"
#include "grid/exportnames.h"
#include "grid/gridactions.h"
#include "report/gathering.h"
#include "report/reportpdf.h"
#include "search/eventlist.h"
#include "search/eventstab.h"
#include "track/listedtrack.h"
#include "track/markerkinds.h"
#include "data/searchkey.h"
#include "track/trackpainter.h"

namespace brevio {

void TfrmBrevio::btnRelatorioClick()
{
    const QString title = QStringLiteral("Relatório da viagem");
    const QString path = askExportPath(this, title, searchFileName(*cdsPrincipal, title) + QStringLiteral(".pdf"),
                                       QStringLiteral("Documentos PDF (*.pdf)"));
    // An empty path stops here, before anything is gathered or written.
    if (path.isEmpty())
        return;

    const report::ReportSubject subject{events->domainName(), SearchKey::of(*cdsPrincipal).caption(), m_now(),
                                        report::systemUserName()};
    const report::TripReport content = report::gatherTripReport(scnPrincipal, *cdsPrincipal, eventColumns(), subject);
    // The track as the track window draws it: the list's positions, and the history's when it is the same search.
    const track::TrackData trip = track::listedTrack(*cdsPrincipal, *cds("CheckPoint"));
    // The alarm colour is the one the marker table gives to a point whose nonConformity is 1.
    const QColor alarmColour = track::markerKinds()[size_t(track::markerKindOf({.nonConformity = 1}))].colour;
    // The busy cursor is set only for the PDF writing; the gathering above runs without it.
    const BusyCursor busy;
    report::writeReportPdf(content, [&trip](QPainter &painter, const QSizeF &size, double ratio) {
        track::drawWholeTrack(painter, size, trip, ratio);
    }, alarmColour, path);
}

} // namespace brevio
