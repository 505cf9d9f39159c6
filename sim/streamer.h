#pragma once
#include "sim/tokens.h"

#include <functional>
#include <memory>

namespace brevio::sim {

/// A responder that costs next to nothing per row, for measuring a client rather than the server: it encodes one
/// result (columns and rows) once, at construction, and then answers every request by writing those bytes.
/// Any login is accepted, with the packet size SQL Server would grant. An RPC's first integer parameter caps the
/// rows sent; a batch gets them all. It serves one connection at a time on 127.0.0.1 (ephemeral port).
class Streamer {
public:
    /// row(i) gives the cells of row i (0-based). Throws SqlError when a cell does not fit its column.
    Streamer(const std::vector<Column> &columns, int rows, const std::function<std::vector<Cell>(int)> &row);
    ~Streamer(); ///< stops listening and drops the connection being served
    Streamer(const Streamer &) = delete;
    Streamer &operator=(const Streamer &) = delete;

    quint16 port() const;
    /// CPU time (user and system) that the serving thread has used so far, in seconds.
    double cpuSeconds() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace brevio::sim
