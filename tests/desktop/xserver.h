#pragma once
#include <QProcess>
#include <QString>

namespace brevio::test {

/// A virtual X display of the test's own (Xvfb, 1600 × 1000) with openbox managing its windows, so that what
/// runs on it goes through a real platform window layer; stopped, with its window manager, when destroyed.
/// Both die with the test process, also when it crashes.
class XServer {
public:
    XServer();
    ~XServer();
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;
    /// ":N", as DISPLAY names it.
    const QString &display() const { return m_display; }

private:
    QProcess m_xvfb;
    QProcess m_windowManager;
    QString m_display;
};

} // namespace brevio::test
