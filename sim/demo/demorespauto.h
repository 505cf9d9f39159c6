#pragma once

struct sqlite3;

namespace brevio::sim {

struct DemoCentre;

/// Writes a centre's automatic responses (risk rules' plans, their entries, the actions executed for the alarm
/// events already written) and the accessories of its vehicles. Reads the trips and events, so it runs after
/// writeDemoTrips; the same centre always gives the same rows.
void writeDemoResponses(sqlite3 *db, const DemoCentre &centre);

} // namespace brevio::sim
