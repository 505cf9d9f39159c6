#include "controls/statementwaiter.h"
#include "controls/progressdisplay.h"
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
int waits = 0;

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

// While the connection works: the operator's input reaches only the progress display, Esc anywhere cancels,
// and a window's close is held back until the work has ended.
class Gate : public QObject {
public:
    explicit Gate(Pending &pending) : m_pending(pending) { qApp->installEventFilter(this); }
    ~Gate() override { qApp->removeEventFilter(this); }
    Gate(const Gate &) = delete;
    Gate &operator=(const Gate &) = delete;

    void cancel()
    {
        if (m_cancelClock.isValid())
            return;
        m_cancelClock.start();
        m_pending.cancel();
    }
    void setDisplay(QWidget *display) { m_display = display; }
    /// True once a cancel went unanswered for longer than the server is given (less when the window closes).
    bool cancelOverdue() const
    {
        if (!m_cancelClock.isValid())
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
    Pending &m_pending;
    QPointer<QWidget> m_display;
    QPointer<QWidget> m_closing;
    QElapsedTimer m_cancelClock;
};

void waitFor(Pending &pending)
{
    if (pending.finished())
        return;
    const QScopedValueRollback waiting(waits, waits + 1);
    Gate gate(pending);
    QElapsedTimer clock;
    clock.start();
    // The timer wakes the loop to bring the display up and keep its count current; the link wakes it when done.
    QTimer tick;
    tick.start(50);
    std::unique_ptr<ProgressDisplay> display;
    while (!pending.finished()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (pending.finished())
            break;
        if (gate.cancelOverdue()) {
            pending.drop();
            break;
        }
        if (!display && clock.elapsed() >= progressAfterMs && !gate.closing()) {
            display = std::make_unique<ProgressDisplay>(QApplication::activeWindow());
            QObject::connect(display.get(), &ProgressDisplay::cancelClicked, &gate, &Gate::cancel);
            gate.setDisplay(display.get());
            display->show();
        }
        if (display)
            display->showRows(pending.rows());
    }
    if (QWidget *w = gate.closing()) {
        cancelByClose = true;
        QMetaObject::invokeMethod(w, &QWidget::close, Qt::QueuedConnection);
    }
}

} // namespace

void installStatementWait()
{
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(qApp->thread());
    setStatementWait({waitFor, [dispatcher] { dispatcher->wakeUp(); }});
}

bool waitingForStatement() { return waits > 0; }

bool takeCancelByClose()
{
    return std::exchange(cancelByClose, false);
}

void setCancelAcknowledgeMilliseconds(int milliseconds)
{
    acknowledgeMs = milliseconds;
}

} // namespace brevio
