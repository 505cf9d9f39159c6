/*
 * Starts a private Xvfb server and runs openbox on it, and the constructor returns only after the
 * server has reported its display number and openbox has announced itself on the root window. Both
 * child processes receive SIGTERM when the test process dies. The destructor stops the window
 * manager first and then the server, sending terminate and then kill if needed.
 */
#include "xserver.h"

#include <QDeadlineTimer>
#include <QThread>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <csignal>
#include <stdexcept>
#include <sys/prctl.h>

namespace brevio::test {

namespace {
void dieWithParent(QProcess &process)
{
    // Runs in the child between fork and exec; PR_SET_PDEATHSIG makes the kernel send SIGTERM to
    // the child when its parent dies.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

// openbox announces itself on the root window once it manages windows; a window shown before that is placed and
// activated by nobody.
bool windowManagerRunning(Display *display)
{
    // With only_if_exists set, an atom that nobody has interned yet gives None and the check fails
    // without creating the atom.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    // Reads at most one WINDOW-typed item; count == 1 means a window id is set, and the buffer is
    // freed whenever Xlib returned one.
    const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &after, &data) == Success && count == 1;
    if (data)
        XFree(data);
    return found;
}
} // namespace

XServer::XServer()
{
    // -displayfd picks a free display itself and writes its number when it accepts clients: no guessed numbers.
    dieWithParent(m_xvfb);
    // With -displayfd 1, Xvfb writes its display number and a newline to standard output;
    // -nolisten tcp leaves only local connections.
    m_xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                         QStringLiteral("0"), QStringLiteral("1600x1000x24"), QStringLiteral("-nolisten"),
                                         QStringLiteral("tcp")});
    QByteArray number;
    // Output may arrive in pieces, so reading stops only at the newline, or when a 30-second wait
    // sees no new output.
    while (!number.endsWith('\n') && m_xvfb.waitForReadyRead(30000))
        number += m_xvfb.readAllStandardOutput();
    if (!number.endsWith('\n'))
        throw std::runtime_error("Xvfb did not start: " + m_xvfb.readAllStandardError().toStdString());
    // Output "7\n" gives ":7".
    m_display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());

    dieWithParent(m_windowManager);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    m_windowManager.setProcessEnvironment(environment);
    m_windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    // A separate short-lived connection, used only to poll for the window manager.
    Display *x = XOpenDisplay(m_display.toLatin1().constData());
    if (!x)
        throw std::runtime_error("cannot open the virtual display");
    const QDeadlineTimer deadline(30000);
    // Polls every 20 ms for at most 30 s; the check after the loop decides the result.
    while (!windowManagerRunning(x) && !deadline.hasExpired())
        QThread::msleep(20);
    const bool running = windowManagerRunning(x);
    XCloseDisplay(x);
    if (!running)
        throw std::runtime_error("openbox did not start on the virtual display");
}

XServer::~XServer()
{
    // The window manager is stopped before the server it runs on; each gets 5 s after terminate
    // before it is killed.
    for (QProcess *p : {&m_windowManager, &m_xvfb}) {
        p->terminate();
        if (!p->waitForFinished(5000))
            p->kill();
        p->waitForFinished(5000);
    }
}

} // namespace brevio::test
