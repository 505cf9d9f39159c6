#pragma once
#include <QColor>
#include <span>

namespace brevio::track {

/// What an event is, as far as its marker shows.
struct EventFacts {
    qint32 nonConformity = 0; ///< CDNCONF
    qint32 target = 0;        ///< CDALVO
};

/// One kind of marker: its colour, its legend text and which events it takes.
struct MarkerKind {
    const char *legend;
    QRgb colour;
    bool (*takes)(const EventFacts &);
};

/// The kinds in order of precedence: an event is of the first kind that takes it; the last takes every event.
std::span<const MarkerKind> markerKinds();
/// Index in markerKinds() of the kind of an event.
int markerKindOf(const EventFacts &facts);

} // namespace brevio::track
