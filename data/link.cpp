#include "data/link.h"
#include "data/dataerror.h"
#include "data/linksocket.h"
#include "data/statementwait.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace brevio {

namespace {
// Far more than a fetch of rows that are arriving takes; well within what the operator notices.
constexpr std::chrono::milliseconds ownCancelWithin{150};
} // namespace

struct Link::State : LinkWork {
    std::mutex mutex;
    std::condition_variable wanted;  ///< a job, a cancel or the end for the link's threads
    std::condition_variable ended;   ///< for an asker without an installed wait, and a cancel left to the job
    Job job;                        ///< the job waiting for the thread; empty when none
    bool quit = false;
    bool dropped = false;
    SQLHDBC dbc = SQL_NULL_HDBC;
    int socket = -1;                ///< the connection's socket, when it could be told apart
    SQLHSTMT running = SQL_NULL_HSTMT;
    std::atomic<long long> rows = 0;
    std::atomic<bool> done = false;
    bool cancelAsked = false;
    bool cancelWanted = false;       ///< for the canceller: a cancel not yet carried out
    bool cancelling = false;         ///< the canceller is inside SQLCancel: the statement must not be freed
    bool fetching = false;           ///< the running statement's rows are being read: its job reaches cancelPoint
    std::exception_ptr failure;

    /// From any thread, without waiting: the running statement is cancelled by the canceller or by its own job.
    void askCancel()
    {
        const std::lock_guard lock(mutex);
        cancelAsked = true;
        cancelWanted = true;
        wanted.notify_all();
    }

    void setRunning(SQLHSTMT stmt) override
    {
        std::unique_lock lock(mutex);
        // a cancel asked before the statement was sent could not reach the driver
        if (stmt && cancelAsked)
            throw Cancelled(QStringLiteral("A pesquisa foi cancelada."));
        // the job frees the statement next: a cancel under way on it ends first
        ended.wait(lock, [this] { return !cancelling; });
        running = stmt;
        fetching = false;
        if (!stmt)
            ended.notify_all();
    }
    void addRows(long long n) override { rows += n; }
    void cancelPoint(SQLHSTMT stmt) override
    {
        {
            std::unique_lock lock(mutex);
            fetching = true;
            if (!cancelAsked)
                return;
            ended.wait(lock, [this] { return !cancelling; });
            running = SQL_NULL_HSTMT; // taken here: the canceller must not cancel it as well
            ended.notify_all();
        }
        SQLCancel(stmt);
        throw Cancelled(QStringLiteral("A pesquisa foi cancelada."));
    }

    void serve()
    {
        for (;;) {
            Job next;
            {
                std::unique_lock lock(mutex);
                wanted.wait(lock, [this] { return quit || job; });
                if (quit)
                    break;
                next = std::exchange(job, {});
            }
            std::exception_ptr error;
            try {
                next(dbc, *this);
            } catch (...) {
                error = std::current_exception();
            }
            const std::lock_guard lock(mutex);
            failure = error;
            running = SQL_NULL_HSTMT;
            done = true;
            ended.notify_all();
            // the asker stopped waiting: it must not be woken
            if (dropped)
                break;
            if (statementWait().wake)
                statementWait().wake();
        }
        if (dbc) {
            SQLDisconnect(dbc);
            SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        }
    }

    // FreeTDS can carry out a cancel from another thread synchronously, reading until the server acknowledges it:
    // that reading happens here, never on a thread that anyone waits on, and never under the mutex.
    void cancelWhenAsked()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            wanted.wait(lock, [this] { return quit || cancelWanted; });
            if (quit)
                return;
            cancelWanted = false;
            // FreeTDS 1.3 can leave a fetch waiting forever when another thread cancels while that fetch reads
            // rows: a statement whose rows are arriving is cancelled by its own thread at its next fetch. One still
            // executing, or a fetch that stays inside the driver for a server that says nothing, is cancelled here.
            const auto taken = [this] { return !running || done; };
            if (!running || (fetching && ended.wait_for(lock, ownCancelWithin, taken)) || taken())
                continue;
            const SQLHSTMT stmt = running;
            cancelling = true;
            lock.unlock();
            SQLCancel(stmt);
            lock.lock();
            cancelling = false;
            ended.notify_all();
        }
    }
};

class Link::Waiting : public Pending {
public:
    Waiting(Link::State &state, Link::Kind kind) : m_state(state), m_kind(kind) {}
    bool finished() const override { return m_state.done || m_dropped; }
    long long rows() const override { return m_state.rows; }
    void cancel() override
    {
        if (m_kind == Link::Kind::Connect) {
            // a login cannot be interrupted; it ends on its own within the login timeout
            drop();
            return;
        }
        m_state.askCancel();
    }
    void drop() override
    {
        const std::lock_guard lock(m_state.mutex);
        m_state.cancelAsked = true;
        if (!m_state.done)
            m_state.dropped = m_dropped = true;
    }
    bool dropped() const { return m_dropped; }

private:
    Link::State &m_state;
    Link::Kind m_kind;
    bool m_dropped = false;
};

Link::Link() : m_state(std::make_shared<State>())
{
    m_thread = std::thread([state = m_state] { state->serve(); });
    m_canceller = std::thread([state = m_state] { state->cancelWhenAsked(); });
}

Link::~Link()
{
    bool stuck = false;
    {
        const std::lock_guard lock(m_state->mutex);
        m_state->quit = true;
        m_state->wanted.notify_all();
        // A dropped job may be waiting on a server that says nothing: its socket shut down, the driver's read
        // fails at once. A login, or a socket that could not be told apart, ends only by the driver's timeouts.
        if (m_state->dropped && !m_state->done) {
            if (m_state->socket >= 0)
                shutDown(m_state->socket);
            else
                stuck = true;
        }
    }
    // the canceller may be reading a cancel's answer from that same socket
    for (std::thread *t : {&m_thread, &m_canceller}) {
        if (stuck)
            t->detach();
        else
            t->join();
    }
}

void Link::run(Kind kind, Job job)
{
    State &s = *m_state;
    if (!usable())
        throw ConnectionLost(QStringLiteral("The connection was dropped"));
    {
        const std::lock_guard lock(s.mutex);
        s.rows = 0;
        s.done = false;
        s.cancelAsked = false;
        s.failure = nullptr;
        s.job = [kind, job = std::move(job)](SQLHDBC &dbc, LinkWork &work) {
            if (kind != Kind::Connect) {
                job(dbc, work);
                return;
            }
            const SocketSnapshot before = socketSnapshot();
            job(dbc, work);
            static_cast<State &>(work).socket = newSocket(before);
        };
        s.wanted.notify_all();
    }
    Waiting pending(s, kind);
    if (statementWait().wait) {
        statementWait().wait(pending);
    } else {
        std::unique_lock lock(s.mutex);
        s.ended.wait(lock, [&s] { return s.done.load(); });
    }
    if (pending.dropped()) {
        if (kind == Kind::Connect)
            throw Cancelled(QStringLiteral("A conexão com o servidor foi cancelada."));
        throw CancelUnconfirmed(QStringLiteral("A pesquisa foi cancelada, mas o servidor não confirmou o cancelamento: "
                                       "a conexão foi encerrada e será refeita na próxima pesquisa."));
    }
    const std::lock_guard lock(s.mutex);
    if (s.cancelAsked)
        throw Cancelled(QStringLiteral("A pesquisa foi cancelada."));
    if (s.failure)
        std::rethrow_exception(s.failure);
}

bool Link::usable() const
{
    const std::lock_guard lock(m_state->mutex);
    return !m_state->dropped;
}

SQLHDBC Link::handle() const
{
    return m_state->dbc;
}

bool Link::serverHungUp() const
{
    return m_state->socket >= 0 && peerHungUp(m_state->socket);
}

} // namespace brevio
