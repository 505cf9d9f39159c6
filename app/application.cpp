#include "app/application.h"
#include "app/messages.h"

namespace brevio {

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Brevio"));
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    bool handled = false;
    messages::runReported(activeWindow(), [&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

} // namespace brevio
