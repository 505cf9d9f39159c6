#pragma once
#include "data/odbcapi.h"

#include <functional>
#include <memory>
#include <thread>

namespace brevio {

/// What a job sees of the link it runs on.
class LinkWork {
public:
    virtual ~LinkWork() = default;
    /// The statement a cancel stops from now on (null: none); the job clears it before freeing it.
    virtual void setRunning(SQLHSTMT stmt) = 0;
    virtual void addRows(long long rows) = 0;
    /// Between two fetches: a cancel asked meanwhile is carried out here, on the statement's own thread, and
    /// throws Cancelled.
    virtual void cancelPoint(SQLHSTMT stmt) = 0;
};

/// One ODBC connection handle and the thread that does all its blocking work, so that the thread which asks
/// keeps serving its window, and a second thread that carries out cancels. A link dropped while busy has its
/// socket shut down when it goes, so that its job ends at once; nothing of the asker is touched after it stopped
/// waiting.
class Link {
public:
    /// Runs on the link's thread; dbc is the link's handle, null before connect() set it.
    using Job = std::function<void(SQLHDBC &dbc, LinkWork &work)>;
    enum class Kind { Connect, Statement };

    Link();
    /// Ends and joins the threads, which disconnect the handle; only a dropped login, or a dropped statement whose
    /// socket could not be told apart, is left to end on its own within the driver's timeouts.
    ~Link();
    Link(const Link &) = delete;
    Link &operator=(const Link &) = delete;

    /// Runs job on the link's thread and waits for it through the installed wait; rethrows what it threw.
    /// Throws Cancelled when the operator cancelled it (the link is dropped when the server did not answer
    /// the cancel, and always for a connect).
    void run(Kind kind, Job job);
    /// False once the link was dropped: its thread is on its own and the handle is gone for the asker.
    bool usable() const;
    /// The handle, for the asking thread while no job runs; null before a connect.
    SQLHDBC handle() const;
    /// True when the idle connection's server has closed it (peer hung up), as far as can be told without sending.
    bool serverHungUp() const;

private:
    struct State;
    class Waiting;
    std::shared_ptr<State> m_state;
    std::thread m_thread;
    std::thread m_canceller;
};

} // namespace brevio
