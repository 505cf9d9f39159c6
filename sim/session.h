#pragma once
#include "sim/catalogue.h"

#include <deque>
#include <mutex>

namespace brevio::sim {

/// What every connection of one server shares.
struct Shared {
    QString dataDir;
    Catalogue catalogue;
    /// The latest statements only: a long-running server must not grow without bound.
    static constexpr size_t receivedLimit = 10000;
    mutable std::mutex receivedMutex;
    std::deque<Received> received;
    void record(Received r)
    {
        std::lock_guard lock(receivedMutex);
        received.push_back(std::move(r));
        if (received.size() > receivedLimit) received.pop_front();
    }
};

/// Serves one connected client until it leaves or misbehaves; the caller owns and closes fd.
void serveConnection(int fd, Shared &shared);

} // namespace brevio::sim
