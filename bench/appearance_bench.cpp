// How soon the main window appears after the program is launched: the built brevio executable, started on the demo
// centre served here, against an empty Qt window in a process of its own (this executable with --empty-window), each
// timed from the moment it is started to the moment the X server maps its window of at least 600 pixels' width, in
// nine alternating launches. Both launched programs run on one processor, the centre's threads on any. Run it on an
// X display (xvfb-run -a build/bin/bench_appearance).
#include "measure.h"

#include "sim/demo/demo.h"
#include "sim/server.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <algorithm>
#include <cstdio>
#include <poll.h>
#include <vector>

using namespace brevio;

namespace {

constexpr int launches = 9;
constexpr int waitMs = 60000;

int emptyWindow(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1280, 800);
    window.show();
    return app.exec();
}

/// The process that owns window, by the property Qt sets on every window it makes; 0 when it has none.
long ownerOf(Display *display, Window window)
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char *value = nullptr;
    long pid = 0;
    const Atom property = XInternAtom(display, "_NET_WM_PID", False);
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &value)
            == Success
        && value && items == 1)
        pid = *reinterpret_cast<long *>(value);
    if (value)
        XFree(value);
    return pid;
}

/// Starts program and answers the milliseconds until the X server mapped a wide window of its process; -1 when none
/// came in time. The process is ended before returning.
double launchToMap(Display *display, const QString &program, const QStringList &arguments, const QString &userFolder)
{
    while (XPending(display)) { // what earlier launches left
        XEvent stale;
        XNextEvent(display, &stale);
    }
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), userFolder);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), userFolder);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    double mapped = -1;
    while (mapped < 0 && clock.elapsed() < waitMs) {
        if (!XPending(display)) {
            pollfd x{ConnectionNumber(display), POLLIN, 0};
            poll(&x, 1, 50);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != MapNotify)
            continue;
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, event.xmap.window, &attributes) && attributes.width >= 600
            && ownerOf(display, event.xmap.window) == process.processId())
            mapped = double(clock.nsecsElapsed()) / 1e6;
    }
    process.kill();
    process.waitForFinished();
    return mapped;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "--empty-window")
        return emptyWindow(argc, argv);
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return bench::measuredNothing("no X display: run it as xvfb-run -a build/bin/bench_appearance");
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XFlush(display);
    qputenv("QT_QPA_PLATFORM", "offscreen"); // this process shows nothing
    QApplication app(argc, argv);

    QTemporaryDir centre, installed;
    sim::writeDemo(centre.path());
    // The centre is another machine to the program: its threads, started before the pinning, are left free.
    sim::Server server(centre.path());
    sim::pointDemoAt(centre.path(), QStringLiteral("127.0.0.1,%1").arg(server.port()));
    const int processor = bench::pinToOneProcessor(); // the launched processes inherit it
    const QString brevio = installed.filePath(QStringLiteral("brevio"));
    if (!QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/brevio"), brevio)
        || !QFile::copy(QDir(centre.path()).filePath(QStringLiteral("brevio.INI")), brevio + QStringLiteral(".INI")))
        return bench::measuredNothing("the built brevio executable could not be installed beside its configuration");

    std::vector<double> ours, empty, ratios;
    for (int round = 0; round < launches; ++round) {
        // A folder of its own for each launch: none hands over to the window of another.
        QTemporaryDir user;
        const double window = launchToMap(display, brevio, {}, user.path());
        const double bare = launchToMap(display, QCoreApplication::applicationFilePath(),
                                        {QStringLiteral("--empty-window")}, user.path());
        if (window < 0 || bare < 0)
            return bench::measuredNothing("a launched window never appeared");
        ours.push_back(window);
        empty.push_back(bare);
        ratios.push_back(window / bare);
    }
    XCloseDisplay(display);
    const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    std::printf("the main window appears %.0f ms after its launch, an empty Qt window %.0f ms (medians of %d "
                "alternating launches)\n",
                bench::median(ours), bench::median(empty), launches);
    std::printf("appearance ratio %.2f (median of the launches' ratios, from %.2f to %.2f; goal: at most 2)\n",
                bench::median(ratios), *low, *high);
    std::printf("every process on processor %d\n", processor);
    bench::printLoadAverage();
    return 0;
}
