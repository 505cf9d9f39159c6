#pragma once
#include <QObject>
#include <QTimer>
#include <functional>

class QWidget;

namespace brevio::test {

/// The progress display shown while the window waits for the server, or null.
QWidget *shownProgressDisplay();

/// While alive, runs action once, from the event loop, as soon as the progress display is shown: what an
/// operator does after seeing it, never at a guessed moment.
class WhenProgressShown : public QObject {
public:
    explicit WhenProgressShown(std::function<void(QWidget *display)> action);
    bool ran() const { return m_ran; }

private:
    QTimer m_timer;
    std::function<void(QWidget *)> m_action;
    bool m_ran = false;
};

} // namespace brevio::test
