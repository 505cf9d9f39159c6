#include "progresswatch.h"

#include <QApplication>
#include <QWidget>

namespace brevio::test {

QWidget *shownProgressDisplay()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("progressDisplay") && w->isVisible())
            return w;
    return nullptr;
}

WhenProgressShown::WhenProgressShown(std::function<void(QWidget *)> action) : m_action(std::move(action))
{
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (QWidget *display = shownProgressDisplay()) {
            m_timer.stop();
            m_ran = true;
            m_action(display);
        }
    });
    m_timer.start(5);
}

} // namespace brevio::test
