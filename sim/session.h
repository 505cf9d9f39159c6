#pragma once
#include "sim/catalogue.h"
#include "sim/received.h"
#include "sim/tls.h"

#include <atomic>

namespace brevio::sim {

/// What every connection of one server shares.
struct Shared {
    QString dataDir;
    Catalogue catalogue;
    ReceivedLog received;
    std::atomic<bool> holding = false; ///< requests wait before their answer while set
    std::unique_ptr<TlsContext> tls;   ///< null: the server offers no encryption
    std::atomic<uint16_t> nextSpid = 51; ///< user sessions of SQL Server are numbered above its own 50
    void record(Received r) { received.add(std::move(r)); }
};

/// Serves one connected client until it leaves or misbehaves; the caller owns and closes fd.
void serveConnection(int fd, Shared &shared);

} // namespace brevio::sim
