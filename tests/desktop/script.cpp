/*
 * A Script queues its steps through then and waitFor, and only advance runs them. A 5 ms timer
 * calls advance from the event loop, so steps also run inside nested waits the window opens. run
 * sets the deadline, starts the timer and spins until every step has run or one has failed.
 */
#include "script.h"

#include <QTest>

namespace brevio::test {

Script &Script::then(std::function<void()> action)
{
    m_steps.push_back({{}, {}, std::move(action)});
    return *this;
}

Script &Script::waitFor(const QString &what, std::function<bool()> condition)
{
    m_steps.push_back({what, std::move(condition), {}});
    return *this;
}

Script &Script::onTimeout(std::function<void()> release)
{
    m_release = std::move(release);
    return *this;
}

// Taken before it runs: an action that opens a wait of its own lets the next steps run inside it.
void Script::advance()
{
    // Past the deadline, the pending step is named as failed once. std::exchange clears the
    // release before calling it, so it runs at most once.
    if (m_deadline.hasExpired() && m_next < m_steps.size()) {
        if (m_failed.isEmpty())
            m_failed = m_steps[m_next].what;
        if (m_release)
            std::exchange(m_release, {})();
        return;
    }
    while (m_next < m_steps.size()) {
        const Step &step = m_steps[m_next];
        if (step.condition && !step.condition())
            return;
        // m_next moves on before the action runs. An action that opens a nested loop therefore
        // lets the timer's next advance go on to the following steps.
        ++m_next;
        if (step.action)
            step.action();
    }
}

bool Script::run(int withinMs)
{
    m_deadline = QDeadlineTimer(withinMs);
    QObject::connect(&m_tick, &QTimer::timeout, [this] { advance(); });
    m_tick.start(5);
    // The outer wait is bound to 30 s beyond the deadline, which leaves room for the release to
    // end the window's wait.
    const bool done = waitUntil([this] { return m_next >= m_steps.size() || !m_failed.isEmpty(); }, withinMs + 30000)
                      && m_failed.isEmpty();
    m_tick.stop();
    if (!done && m_failed.isEmpty())
        m_failed = m_steps[m_next].what;
    return done;
}

bool waitUntil(const std::function<bool()> &condition, int withinMs)
{
    return QTest::qWaitFor(condition, withinMs);
}

} // namespace brevio::test
