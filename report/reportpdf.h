#pragma once
#include <QColor>
#include <QSizeF>
#include <QString>
#include <functional>

class QPainter;

namespace brevio::report {

struct TripReport;

/// Draws the track picture of size (in screen pixels) at the painter's origin; ratio is the device's units to
/// one of those pixels.
using TrackPicture = std::function<void(QPainter &painter, const QSizeF &size, double ratio)>;

/// Writes report as an A4 landscape PDF at path: the header beside the track picture on the first page, then the
/// event list and each alarm event's sections. Written to a temporary file beside path and renamed over it once
/// complete, so a failure never leaves half a report there. Alarm headings take alarmColour, the colour of the
/// track's alarm markers. Throws std::runtime_error with the operator's reason when the file cannot be written.
void writeReportPdf(const TripReport &report, const TrackPicture &track, const QColor &alarmColour, const QString &path);

} // namespace brevio::report
