/*
 * Polls every 5 ms for the visible top-level widget named progressDisplay, then stops and runs the
 * test's action on it from the event loop.
 */
#include "progresswatch.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace brevio::test {

QWidget *shownProgressDisplay()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("progressDisplay") && w->isVisible())
            return w;
    return nullptr;
}

void whenProgressShows(std::function<void(QWidget *display)> action)
{
    static QPointer<QTimer> watch;
    // A watch that already fired has deleted itself, so the QPointer reads null and nothing is
    // deleted here; one still waiting is dropped.
    delete watch.data();
    watch = new QTimer(qApp);
    QTimer *timer = watch;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action = std::move(action)] {
        if (QWidget *display = shownProgressDisplay()) {
            timer->stop();
            timer->deleteLater();
            action(display);
        }
    });
    timer->start(5);
}

} // namespace brevio::test
