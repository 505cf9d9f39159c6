/*
 * Keeps received statements under one mutex. start() turns keeping on with a byte limit, add()
 * appends and evicts the oldest, list() returns copies, and clear() empties the log without
 * stopping it.
 */
#include "sim/received.h"

#include <QDateTime>

namespace brevio::sim {

namespace {
// What a kept statement costs, roughly: its texts and values, and a fixed share for the containers.
qsizetype sizeOf(const Received &r)
{
    constexpr qsizetype overhead = 64;
    // QString sizes count UTF-16 code units, hence two bytes each; byte arrays count as they are.
    qsizetype bytes = overhead + 2 * (r.database.size() + r.text.size());
    for (const ReceivedParam &p : r.params) {
        bytes += overhead + 2 * p.declaredType.size();
        if (p.value.typeId() == QMetaType::QString) bytes += 2 * p.value.toString().size();
        else if (p.value.typeId() == QMetaType::QByteArray) bytes += p.value.toByteArray().size();
    }
    return bytes;
}
} // namespace

void ReceivedLog::start(qsizetype byteLimit)
{
    std::lock_guard lock(m_mutex);
    m_started = true;
    m_limit = byteLimit;
}

void ReceivedLog::add(Received r)
{
    std::lock_guard lock(m_mutex);
    if (!m_started) return;
    const qsizetype bytes = sizeOf(r);
    m_kept.push_back({std::move(r), bytes});
    m_bytes += bytes;
    // Evicts the oldest first but never the newest. With limit 1000 and 400 and 400 kept, adding
    // 500 gives 1300, drops the first 400 and stops at 900.
    while (m_bytes > m_limit && m_kept.size() > 1) {
        m_bytes -= m_kept.front().bytes;
        m_kept.pop_front();
    }
}

std::vector<Received> ReceivedLog::list() const
{
    std::lock_guard lock(m_mutex);
    std::vector<Received> out;
    out.reserve(m_kept.size());
    for (const Kept &k : m_kept) out.push_back(k.received);
    return out;
}

void ReceivedLog::clear()
{
    std::lock_guard lock(m_mutex);
    m_kept.clear();
    m_bytes = 0;
}

} // namespace brevio::sim
