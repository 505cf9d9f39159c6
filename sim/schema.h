#pragma once

struct sqlite3;

namespace brevio::sim {

/// Creates the centre's tables that are missing.
void createSchema(sqlite3 *db);

} // namespace brevio::sim
