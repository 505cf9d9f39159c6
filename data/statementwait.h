#pragma once
#include <functional>

namespace brevio {

/// Work of the connection running on its own thread, as the thread that asked for it sees it.
class Pending {
public:
    virtual ~Pending() = default;
    virtual bool finished() const = 0;
    /// Rows fetched so far by the running statement.
    virtual long long rows() const = 0;
    /// Asks the driver to stop the running statement (a connect cannot be stopped: it is dropped at once).
    virtual void cancel() = 0;
    /// Stops waiting for good: the connection is given up and its thread cleans up on its own.
    virtual void drop() = 0;
};

/// How the asking thread waits until pending work has finished or is dropped. Installed once by the
/// application; without one the thread blocks. wake() may be called from any thread while a wait runs.
struct StatementWait {
    std::function<void(Pending &pending)> wait;
    std::function<void()> wake;
};
void setStatementWait(StatementWait wait);
const StatementWait &statementWait();

} // namespace brevio
