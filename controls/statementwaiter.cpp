#include "controls/statementwaiter.h"
#include "controls/progressdisplay.h"
#include "data/dataerror.h"
#include "data/statementwait.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>
#include <atomic>

namespace brevio {

namespace {

// As long as a person waits without wondering whether anything happens.
constexpr int progressAfterMs = 300;
// A window being closed waits this long for the cancel, then drops the connection: closed within a second.
constexpr int closeWithinMs = 500;
std::atomic<int> acknowledgeMs = 5000;
bool cancelByClose = false;

} // namespace

// Named, not anonymous: the steps' state holds a watch.
namespace waiting {

// What the window's thread keeps up while the connection works: the statement a cancel stops, and the progress
// display once the work has lasted a moment. A lone statement has one of its own; work in steps keeps one for all
// of its statements.
class Watch {
public:
    Watch() : m_over(QApplication::activeWindow()) { m_clock.start(); }
    ~Watch()
    {
        // The keyboard goes back to the window the display stood over: the window manager need not hand it back.
        const bool hadKeyboard = m_display && m_display->isActiveWindow();
        delete m_display.data();
        if (hadKeyboard && m_over)
            m_over->activateWindow();
        if (m_closing) {
            cancelByClose = true;
            QMetaObject::invokeMethod(m_closing, &QWidget::close, Qt::QueuedConnection);
        }
    }
    Watch(const Watch &) = delete;
    Watch &operator=(const Watch &) = delete;

    void wait(Pending &pending)
    {
        setPending(&pending);
        // The timer wakes the loop to bring the display up and keep its count current; the link wakes it when done.
        QTimer tick;
        tick.start(50);
        while (!pending.finished()) {
            QCoreApplication::processEvents(loopFlags() | QEventLoop::WaitForMoreEvents);
            if (pending.finished())
                break;
            if (cancelOverdue()) {
                pending.drop();
                break;
            }
            keepDisplay(pending.rows());
        }
        setPending(nullptr);
    }
    /// Between two steps: the display comes up when due, paints and takes the operator's cancel.
    void pass(const QString &step)
    {
        m_step = step;
        QCoreApplication::processEvents(loopFlags());
        keepDisplay(0);
    }
    bool cancelled() const { return m_cancelClock.isValid(); }
    void cancel()
    {
        if (cancelled())
            return;
        m_cancelClock.start();
        if (m_display)
            m_display->showCancelling();
        if (m_pending)
            m_pending->cancel();
    }
    void cancelForClose(QWidget *window)
    {
        m_closing = window;
        cancel();
    }

private:
    // Until the display shows, the operator's input stays in the platform's queue: typed ahead of a short wait, it
    // is taken after it, in order. Once the modal display shows, the platform drops what is meant for the windows
    // it blocks, also what was queued before.
    QEventLoop::ProcessEventsFlags loopFlags() const
    {
        return m_display ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents;
    }
    /// The statement a cancel stops (null between the statements of work in steps); one that starts after a
    /// cancel is stopped at once.
    void setPending(Pending *pending)
    {
        m_pending = pending;
        if (m_pending && cancelled())
            m_pending->cancel();
    }
    int acknowledgeWithinMs() const { return m_closing ? closeWithinMs : acknowledgeMs.load(); }
    /// True once a cancel went unanswered for longer than the server is given (less when the window closes).
    bool cancelOverdue() const { return cancelled() && m_cancelClock.elapsed() >= acknowledgeWithinMs(); }

    void keepDisplay(long long rows)
    {
        if (!m_display && m_clock.elapsed() >= progressAfterMs && !m_closing) {
            // The window it stands over owns it; the watch deletes it when the work ended, unless that window went.
            m_display = new ProgressDisplay(m_over);
            QObject::connect(m_display, &ProgressDisplay::cancelClicked, m_display, [this] { cancel(); });
            if (cancelled())
                m_display->showCancelling();
            m_display->show();
        }
        if (!m_display)
            return;
        if (cancelled()) {
            // The server has had a second to answer: from then on the display counts down to the drop.
            const qint64 elapsed = m_cancelClock.elapsed();
            if (elapsed >= 1000)
                m_display->showCancelling(int((acknowledgeWithinMs() - elapsed + 999) / 1000));
        } else if (m_step.isEmpty()) {
            m_display->showRows(rows);
        } else {
            m_display->showText(m_step);
        }
    }

    QPointer<QWidget> m_over;
    Pending *m_pending = nullptr;
    QElapsedTimer m_clock;
    QElapsedTimer m_cancelClock;
    QPointer<ProgressDisplay> m_display;
    QPointer<QWidget> m_closing;
    QString m_step;
};

} // namespace waiting

namespace {

// The watch the window's thread keeps while it waits: a lone statement's, or that of work in steps.
waiting::Watch *activeWatch = nullptr;

void waitFor(Pending &pending)
{
    if (pending.finished())
        return;
    if (activeWatch)
        return activeWatch->wait(pending);
    waiting::Watch watch;
    const QScopedValueRollback active(activeWatch, &watch);
    watch.wait(pending);
}

} // namespace

struct StatementSteps::State {
    waiting::Watch watch;
    waiting::Watch *outer = activeWatch;
    QString cancelledText;
};

StatementSteps::StatementSteps(const QString &cancelledText) : m_state(std::make_unique<State>())
{
    m_state->cancelledText = cancelledText;
    activeWatch = &m_state->watch;
}

StatementSteps::~StatementSteps()
{
    activeWatch = m_state->outer;
}

void StatementSteps::step(const QString &text)
{
    m_state->watch.pass(text);
    if (m_state->watch.cancelled())
        throw Cancelled(m_state->cancelledText);
}

void installStatementWait()
{
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(qApp->thread());
    setStatementWait({waitFor, [dispatcher] { dispatcher->wakeUp(); }});
}

bool waitingForStatement() { return activeWatch != nullptr; }

bool cancelWaitForClose(QWidget *window)
{
    if (!activeWatch)
        return false;
    activeWatch->cancelForClose(window);
    return true;
}

bool takeCancelByClose()
{
    return std::exchange(cancelByClose, false);
}

void setCancelAcknowledgeMilliseconds(int milliseconds)
{
    acknowledgeMs = milliseconds;
}

} // namespace brevio
