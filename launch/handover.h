#pragma once
#include "launch/launchrequest.h"

#include <QList>
#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <chrono>
#include <memory>

class QLocalServer;
class QLocalSocket;

namespace brevio {

/// Where the window open for the user of this process listens for the searches of later launches: a name scoped
/// to the user (a socket in the user's own runtime folder; on Windows a pipe named with the account's identifier),
/// so no other user can reach it. Empty when that cannot be had: the program then opens a window of its own every
/// time.
QString handOverName();

/// How a launch's hand-over ended.
enum class HandOver {
    Taken,      ///< the window open for the user took the request
    NoWindow,   ///< nobody listens at the name
    Refused,    ///< the window refused the request as one no launch of this build sends
    Unanswered, ///< a window was reached but did not take the request in time, or went away before
};

/// Gives the request to the window listening at name, waiting up to answerWithin for one still starting to be
/// ready. An empty request only brings the window to the front.
HandOver handOver(const QString &name, const LaunchRequest &request, std::chrono::milliseconds answerWithin);

/// The open window's end of the hand-over. It listens from before the window's start sequence, so that a launch
/// meanwhile waits for this window instead of opening another; what arrives before open() is held until then.
class HandOverServer : public QObject {
    Q_OBJECT
public:
    /// No request of this build comes near it; more is refused unread.
    static constexpr qsizetype maxRequestBytes = 16 * 1024;

    explicit HandOverServer(QObject *parent = nullptr);
    ~HandOverServer() override;

    /// Claims name for this process and listens there, taking the place of a socket file left by a window that
    /// crashed. False when another process holds the name (its window is open or starting), or it cannot be used.
    bool listen(const QString &name);
    /// True while a running process holds name: its window is open or starting.
    static bool heldElsewhere(const QString &name);
    /// The window is ready: requests held so far are taken in the order they came, and later ones as they come.
    void open();
    /// Stops listening; a launch from then on opens a window of its own, and one waiting for this window is let go.
    void close();
    /// Requests read whole and waiting for open().
    qsizetype heldCount() const { return m_held.size(); }

signals:
    /// Sent from the event loop, after the launch that sent it has been answered.
    void requestArrived(const brevio::LaunchRequest &request);

private:
    struct Held {
        QPointer<QLocalSocket> socket; ///< gone when the launch stopped waiting
        LaunchRequest request;
    };
    void read(QLocalSocket *socket);
    void answer(QLocalSocket *socket, char reply);
    void take(QLocalSocket *socket, const LaunchRequest &request);

    QLocalServer *m_server;
    std::unique_ptr<QLockFile> m_claim;
    bool m_open = false;
    QList<Held> m_held;
};

} // namespace brevio
