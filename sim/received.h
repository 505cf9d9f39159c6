#pragma once
#include "sim/server.h"

#include <deque>
#include <mutex>

namespace brevio::sim {

/// The statements a server received, kept only once a test asked for them: the latest ones within a byte limit,
/// the latest one always. Thread-safe.
class ReceivedLog {
public:
    void start(qsizetype byteLimit);
    void add(Received r); ///< does nothing until started
    std::vector<Received> list() const;
    void clear();

private:
    struct Kept { Received received; qsizetype bytes; };
    mutable std::mutex m_mutex;
    bool m_started = false;
    qsizetype m_limit = 0;
    qsizetype m_bytes = 0;
    std::deque<Kept> m_kept;
};

} // namespace brevio::sim
