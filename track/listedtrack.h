#pragma once
#include "track/trackdata.h"

namespace brevio::track {

/// The track of the event list's positions, named after its search, with the history's positions when the history
/// was searched for the same trip, or plate and days; a history of another search is left out with a note.
TrackData listedTrack(const TVantClientDataSet &events, const TVantClientDataSet &history);

} // namespace brevio::track
