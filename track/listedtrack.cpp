#include "track/listedtrack.h"

#include "data/clientdataset.h"
#include "data/searchkey.h"

namespace brevio::track {

TrackData listedTrack(const TVantClientDataSet &events, const TVantClientDataSet &history)
{
    const std::vector<EventPosition> positions = readEventPositions(events);
    // The history joins the events only when it was searched for the same trip, or plate and days: positions
    // of another trip under these markers would tell a story that never happened.
    const SearchKey listed = SearchKey::of(events), historical = SearchKey::of(history);
    const bool sameSearch = listed == historical;
    HistoryPositions past = sameSearch ? readHistoryPositions(history) : HistoryPositions{};
    TrackData data = projectTrack(positions, past.points, std::move(past.trips));
    if (!positions.empty())
        data.caption = listed.caption();
    if (!sameSearch && history.isActive() && !history.isEmpty())
        data.note = QStringLiteral("Histórico de outra pesquisa (%1): não desenhado").arg(historical.caption());
    return data;
}

} // namespace brevio::track
