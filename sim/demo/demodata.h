#pragma once
#include <vector>

struct sqlite3;

namespace brevio::sim {

struct DemoCity { int code; const char *name; const char *uf; double lat, lon; };
struct DemoRoute { const char *from, *to; };   ///< city names

/// What makes one demo domain's data its own.
struct DemoCentre {
    unsigned seed;
    int tripBase;                          ///< first trip number
    int keyBase;                           ///< start of the other keys (monitorings, events, documents, …)
    const char *plateLetters;              ///< letters the fleet's plates are made of
    std::vector<const char *> fixedPlates; ///< the first vehicles' plates
    int vehicles;
    std::vector<const char *> customers;   ///< shippers, each with a distribution centre at its origins
    std::vector<const char *> addressees;  ///< receivers' trade names, one site per destination city
    std::vector<const char *> operators;
    std::vector<DemoRoute> routes;         ///< the first one is the first trip's
};

/// Brazilian cities with their IBGE codes and coordinates.
const std::vector<DemoCity> &demoCities();
const DemoCity &demoCity(const char *name);

/// The demo domains' centres, by domain code 1 to 3.
const DemoCentre &demoCentre(int domain);

/// Writes a centre's trips from 1 September 2026 to 12 December 2026 noon: monitorings, events with positions,
/// targets, reference points, documents and their checkpoints. The same centre always gives the same rows.
void writeDemoTrips(sqlite3 *db, const DemoCentre &centre);

/// Adds, over the written trips, documents around their delivery and stop targets (inside, just outside, on the
/// edge, cancelled, of no situation, of another trip) and the write-offs stamped at those events' position times.
void writeDemoWriteOffs(sqlite3 *db, const DemoCentre &centre);
/// Writes, after the trips, the alert types and the customers' target actions that suppress some of them.
void writeDemoAlerts(sqlite3 *db, const DemoCentre &centre);

/// Writes, after the trips, the risk rules of every customer, the trips' carriers, shippers, cities and rules,
/// and the rule changes of a few trips.
void writeDemoRules(sqlite3 *db, const DemoCentre &centre);

/// Writes the history of a centre's trips (positions every five minutes, messages, commands in every state,
/// checkpoints, alerts and NCs, operators, tractor units) and, in domain 1, a two-week trip reporting every
/// 12 seconds. Reads the trips, monitorings and events already written.
void writeDemoHistory(sqlite3 *db, const DemoCentre &centre);


} // namespace brevio::sim
