#pragma once
#include "sim/tokens.h"

#include <functional>
#include <memory>

namespace brevio::sim {

/// One result a streamer answers a statement with.
struct StreamedResult {
    QString statement; ///< as it arrives: a batch's text, or sp_executesql's first parameter
    std::vector<Column> columns;
    int rows = 0;
    std::function<std::vector<Cell>(int)> row; ///< the cells of row i (0-based)
};

/// A responder that costs next to nothing per row, for measuring a client rather than the server: it encodes its
/// results (columns and rows) once, at construction, and then answers requests by writing those bytes.
/// Any login is accepted, with the packet size SQL Server would grant. It serves one connection at a time on
/// 127.0.0.1 (ephemeral port).
class Streamer {
public:
    /// Answers every request with one result. An RPC's first integer parameter caps the rows sent; a batch gets
    /// them all. Throws SqlError when a cell does not fit its column.
    Streamer(const std::vector<Column> &columns, int rows, const std::function<std::vector<Cell>(int)> &row);
    /// Answers each statement it holds a result for with all of that result's rows, and any other with the
    /// error SQL Server gives for an unknown object. Throws SqlError when a cell does not fit its column.
    explicit Streamer(const std::vector<StreamedResult> &results);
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
