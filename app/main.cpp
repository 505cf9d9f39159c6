#include "app/application.h"
#include "app/launchconsole.h"
#include "config/configfile.h"
#include "data/processmemory.h"
#include "launch/commandline.h"
#include "launch/handover.h"
#include "window/frmbrevio.h"

#include <QStandardPaths>
#include <QStringList>
#include <cstdio>

namespace {

int print(const brevio::CommandLine &command)
{
    brevio::useLaunchingConsole();
    std::fputs(command.text.toLocal8Bit().constData(), *command.exitCode == 0 ? stdout : stderr);
    return *command.exitCode;
}

} // namespace

int main(int argc, char *argv[])
{
    // The operator reopens the same lists all day: their rows' memory stays at hand instead of faulting in anew.
    brevio::keepFreedMemory();
    // The help is read before the toolkit starts, so that it prints in a terminal without a display. The rest waits
    // for the toolkit, which takes its own options out of the arguments first.
    QStringList given;
    for (int i = 0; i < argc; ++i)
        given << QString::fromLocal8Bit(argv[i]);
    if (const brevio::CommandLine early = brevio::readCommandLine(given); early.exitCode == 0)
        return print(early);
    brevio::Application app(argc, argv);
    const brevio::CommandLine command = brevio::readCommandLine(QCoreApplication::arguments());
    if (command.exitCode)
        return print(command);
    // One window and one connection for each user: a search for a window already open goes to it.
    const QString channel = brevio::handOverName();
    if (!command.request.isEmpty() && brevio::handOver(channel, command.request))
        return 0;

    // The layout is the operator's own, so it lives in the operator's configuration folder.
    brevio::TfrmBrevio window(brevio::ConfigurationFile::pathForExecutable(QCoreApplication::applicationFilePath()),
                              QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    // A failed start sequence has already told the operator why; the window is never used.
    if (window.terminationRequested())
        return 1;
    brevio::HandOverServer server;
    QObject::connect(&server, &brevio::HandOverServer::requestArrived, &window, [&window](const brevio::LaunchRequest &r) {
        window.BringToFront();
        window.RunLaunchRequest(r);
    });
    server.listen(channel);
    window.showAtStart();
    if (!command.request.isEmpty())
        QMetaObject::invokeMethod(&window, [&] { window.RunLaunchRequest(command.request); }, Qt::QueuedConnection);
    return app.exec();
}
