#include "app/application.h"
#include "app/launchconsole.h"
#include "config/configfile.h"
#include "data/processmemory.h"
#include "launch/commandline.h"
#include "launch/handover.h"
#include "window/frmbrevio.h"

#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QStringList>
#include <QThread>
#include <cstdio>

namespace {

using namespace std::chrono_literals;

// Longer than a window's start takes: its login waits up to 15 s, then it reads the domain catalogue.
constexpr auto startWithin = 40s;

int print(const QString &text, int exitCode)
{
    brevio::useLaunchingConsole();
    std::fputs(text.toLocal8Bit().constData(), exitCode == 0 ? stdout : stderr);
    return exitCode;
}

/// The window for this user: this process's own when it claims the hand-over's name, otherwise the one that holds
/// it, which gets the request. Nullopt when this process is to open the window; else the exit code.
std::optional<int> handToTheOpenWindow(brevio::HandOverServer &server, const QString &channel,
                                       const brevio::LaunchRequest &request)
{
    if (channel.isEmpty())
        return std::nullopt;
    const QDeadlineTimer deadline(startWithin);
    for (;;) {
        if (server.listen(channel))
            return std::nullopt;
        if (!brevio::HandOverServer::heldElsewhere(channel)) {
            // Freed meanwhile, or a name that cannot be used: then a window of its own, as without a runtime folder.
            server.listen(channel);
            return std::nullopt;
        }
        switch (brevio::handOver(channel, request, std::chrono::milliseconds(deadline.remainingTime()))) {
        case brevio::HandOver::Taken:
            return 0;
        case brevio::HandOver::Refused:
            return print(QStringLiteral("A janela do Brevio aberta recusou a pesquisa.\n"), 2);
        case brevio::HandOver::Unanswered:
            return print(QStringLiteral("A janela do Brevio deste usuário ainda está abrindo, ou não chegou a abrir: "
                                        "a pesquisa não foi feita, e nenhuma outra janela foi aberta.\n"),
                         1);
        case brevio::HandOver::NoWindow:
            // The holder has claimed the name but does not listen yet, or has just closed: ask again.
            if (deadline.hasExpired())
                return print(QStringLiteral("Não foi possível chegar à janela do Brevio deste usuário.\n"), 1);
            QThread::msleep(10);
            break;
        }
    }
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
        return print(early.text, 0);
    brevio::Application app(argc, argv);
    const brevio::CommandLine command = brevio::readCommandLine(QCoreApplication::arguments());
    if (command.exitCode)
        return print(command.text, *command.exitCode);
    // One window and one connection for each user. The name is claimed before the start sequence, which can wait
    // for a login: a launch meanwhile waits for this window instead of opening its own.
    brevio::HandOverServer server;
    if (const std::optional<int> handed = handToTheOpenWindow(server, brevio::handOverName(), command.request))
        return *handed;

    // The layout is the operator's own, so it lives in the operator's configuration folder.
    brevio::TfrmBrevio window(brevio::ConfigurationFile::pathForExecutable(QCoreApplication::applicationFilePath()),
                              QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    // A failed start sequence has already told the operator why; the window is never used.
    if (window.terminationRequested())
        return 1;
    QObject::connect(&server, &brevio::HandOverServer::requestArrived, &window, [&window](const brevio::LaunchRequest &r) {
        window.BringToFront();
        window.RunLaunchRequest(r);
    });
    // Once the window is going away, a launch opens a new one rather than handing its search to this one.
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, &server, &brevio::HandOverServer::close);
    window.showAtStart();
    if (!command.request.isEmpty())
        QMetaObject::invokeMethod(&window, [&] { window.RunLaunchRequest(command.request); }, Qt::QueuedConnection);
    server.open();
    return app.exec();
}
