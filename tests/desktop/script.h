#pragma once
#include <QDeadlineTimer>
#include <QString>
#include <QTimer>
#include <functional>
#include <vector>

namespace brevio::test {

/// What a person does while the window works, in order: each step runs from the event loop as soon as the one
/// before it is done, also inside the window's own waits (a statement, a box), where the test's code is not
/// running. A step that waits for a condition holds the rest until the condition holds.
class Script {
public:
    Script &then(std::function<void()> action);
    Script &waitFor(const QString &what, std::function<bool()> condition);
    /// What ends the window's wait when the bound has passed inside it (the server's replies let go), so that a
    /// step that never came fails the test instead of holding it forever.
    Script &onTimeout(std::function<void()> release);
    /// Runs the event loop until every step ran, with a generous bound; false then, and failed() names the step
    /// that was waited for.
    bool run(int withinMs = 60000);
    QString failed() const { return m_failed; }

private:
    struct Step {
        QString what; ///< empty for an action
        std::function<bool()> condition;
        std::function<void()> action;
    };
    void advance();
    std::vector<Step> m_steps;
    size_t m_next = 0;
    QTimer m_tick;
    std::function<void()> m_release;
    QDeadlineTimer m_deadline;
    QString m_failed;
};

/// Runs the event loop until condition holds, with a generous bound; false when it never did.
bool waitUntil(const std::function<bool()> &condition, int withinMs = 30000);

} // namespace brevio::test
