#include "controls/statementwaiter.h"
#include "controls/progressdisplay.h"
#include "data/dataerror.h"
#include "data/statementwait.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>
#include <atomic>
#include <memory>

namespace brevio {

namespace {

// As long as a person waits without wondering whether anything happens.
constexpr int progressAfterMs = 300;
// A window being closed waits this long for the cancel, then drops the connection.
constexpr int closeWithinMs = 900;
std::atomic<int> acknowledgeMs = 5000;
bool cancelByClose = false;

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

} // namespace

// Named, not anonymous: the steps' state holds a watch.
namespace waiting {

// While the connection works: the operator's input reaches only the progress display, Esc anywhere cancels,
// and a window's close is held back until the work has ended.
class Gate : public QObject {
public:
    Gate() { qApp->installEventFilter(this); }
    ~Gate() override { qApp->removeEventFilter(this); }
    Gate(const Gate &) = delete;
    Gate &operator=(const Gate &) = delete;

    /// The statement a cancel stops (null between the statements of work in steps); one that starts after a
    /// cancel is stopped at once.
    void setPending(Pending *pending)
    {
        m_pending = pending;
        if (m_pending && cancelled())
            m_pending->cancel();
    }
    void cancel()
    {
        if (cancelled())
            return;
        m_cancelClock.start();
        if (m_pending)
            m_pending->cancel();
    }
    bool cancelled() const { return m_cancelClock.isValid(); }
    void setDisplay(QWidget *display) { m_display = display; }
    /// True once a cancel went unanswered for longer than the server is given (less when the window closes).
    bool cancelOverdue() const
    {
        if (!cancelled())
            return false;
        return m_cancelClock.elapsed() >= (m_closing ? closeWithinMs : acknowledgeMs.load());
    }
    QWidget *closing() const { return m_closing; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            if (w->isWindow() && w != m_display) {
                m_closing = w;
                event->ignore();
                cancel();
                return true;
            }
        }
        if (!isInput(event->type()))
            return false;
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            cancel();
            return true;
        }
        const bool onDisplay = m_display && watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == m_display;
        return !onDisplay;
    }

private:
    Pending *m_pending = nullptr;
    QPointer<QWidget> m_display;
    QPointer<QWidget> m_closing;
    QElapsedTimer m_cancelClock;
};

// What the window's thread keeps up while the connection works: the gate, and the progress display once the work
// has lasted a moment. A lone statement has one of its own; work in steps keeps one for all of its statements.
class Watch {
public:
    Watch() { m_clock.start(); }
    ~Watch()
    {
        if (QWidget *w = m_gate.closing()) {
            cancelByClose = true;
            QMetaObject::invokeMethod(w, &QWidget::close, Qt::QueuedConnection);
        }
    }
    Watch(const Watch &) = delete;
    Watch &operator=(const Watch &) = delete;

    void wait(Pending &pending)
    {
        m_gate.setPending(&pending);
        // The timer wakes the loop to bring the display up and keep its count current; the link wakes it when done.
        QTimer tick;
        tick.start(50);
        while (!pending.finished()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            if (pending.finished())
                break;
            if (m_gate.cancelOverdue()) {
                pending.drop();
                break;
            }
            keepDisplay(pending.rows());
        }
        m_gate.setPending(nullptr);
    }
    /// Between two steps: the display comes up when due, paints and takes the operator's cancel.
    void pass(const QString &step)
    {
        m_step = step;
        QCoreApplication::processEvents();
        keepDisplay(0);
    }
    bool cancelled() const { return m_gate.cancelled(); }

private:
    void keepDisplay(long long rows)
    {
        if (!m_display && m_clock.elapsed() >= progressAfterMs && !m_gate.closing()) {
            m_display = std::make_unique<ProgressDisplay>(QApplication::activeWindow());
            QObject::connect(m_display.get(), &ProgressDisplay::cancelClicked, &m_gate, &Gate::cancel);
            m_gate.setDisplay(m_display.get());
            m_display->show();
        }
        if (!m_display)
            return;
        if (m_step.isEmpty())
            m_display->showRows(rows);
        else
            m_display->showText(m_step);
    }

    Gate m_gate;
    QElapsedTimer m_clock;
    std::unique_ptr<ProgressDisplay> m_display;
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
};

StatementSteps::StatementSteps() : m_state(std::make_unique<State>())
{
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
        throw Cancelled(QStringLiteral("A pesquisa foi cancelada."));
}

void installStatementWait()
{
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(qApp->thread());
    setStatementWait({waitFor, [dispatcher] { dispatcher->wakeUp(); }});
}

bool waitingForStatement() { return activeWatch != nullptr; }

bool takeCancelByClose()
{
    return std::exchange(cancelByClose, false);
}

void setCancelAcknowledgeMilliseconds(int milliseconds)
{
    acknowledgeMs = milliseconds;
}

} // namespace brevio
