#pragma once
#include "sim/catalogue.h"

#include <mutex>

namespace brevio::sim {

/// What every connection of one server shares.
struct Shared {
    QString dataDir;
    Catalogue catalogue;
    mutable std::mutex receivedMutex;
    std::vector<Received> received;
    void record(Received r)
    {
        std::lock_guard lock(receivedMutex);
        received.push_back(std::move(r));
    }
};

/// Serves one connected client until it leaves or misbehaves; the caller owns and closes fd.
void serveConnection(int fd, Shared &shared);

} // namespace brevio::sim
