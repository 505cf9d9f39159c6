#include "app/application.h"
#include "app/messages.h"
#include "data/failurereport.h"

namespace brevio {

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Brevio"));
    setFailureReport([](const QString &text) { messages::showErrorReport(activeWindow(), text); });
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    bool handled = false;
    messages::runReported(activeWindow(), [&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

} // namespace brevio
