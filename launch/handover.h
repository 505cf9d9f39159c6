#pragma once
#include "launch/launchrequest.h"

#include <QObject>

class QLocalServer;
class QLocalSocket;

namespace brevio {

/// Where the window open for the user of this process listens for the searches of later launches: a name scoped
/// to the user (a socket in the user's own runtime folder; on Windows a pipe named with the account's identifier),
/// so no other user can reach it. Empty when that cannot be had: the program then opens a window of its own every
/// time.
QString handOverName();

/// Gives the request to the window listening at name; true once that window has taken it.
bool handOver(const QString &name, const LaunchRequest &request);

/// The open window's end of the hand-over: takes each request a later launch sends and announces it.
class HandOverServer : public QObject {
    Q_OBJECT
public:
    explicit HandOverServer(QObject *parent = nullptr);

    /// Starts listening at name, taking the place of a socket file that nobody listens at any more.
    /// False when another window listens there already or the name cannot be used.
    bool listen(const QString &name);

signals:
    /// Sent from the event loop, after the launch that sent it has been answered.
    void requestArrived(const brevio::LaunchRequest &request);

private:
    void take(QLocalSocket *socket);

    QLocalServer *m_server;
};

} // namespace brevio
