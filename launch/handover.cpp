#include "launch/handover.h"

#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>

namespace brevio {

namespace {

// A version in the stream, so that a launch of another build is refused rather than misread.
constexpr quint32 magic = 0x42525631; // "BRV1"
constexpr char taken = 'T';
constexpr int waitMs = 5000;

} // namespace

bool handOver(const QString &name, const LaunchRequest &request)
{
    if (name.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(waitMs))
        return false;
    QDataStream out(&socket);
    out << magic << request;
    socket.flush();
    while (socket.bytesAvailable() < 1)
        if (!socket.waitForReadyRead(waitMs))
            return false;
    char answer = 0;
    return socket.getChar(&answer) && answer == taken;
}

HandOverServer::HandOverServer(QObject *parent) : QObject(parent), m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { take(socket); });
            take(socket);
        }
    });
}

bool HandOverServer::listen(const QString &name)
{
    if (name.isEmpty())
        return false;
    // Listening with access options puts the new socket in place of any file of that name, a live one included.
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(waitMs))
        return false;
    // What is left is a socket file that nobody answers at, from a window that crashed.
    QLocalServer::removeServer(name);
    return m_server->listen(name);
}

void HandOverServer::take(QLocalSocket *socket)
{
    QDataStream in(socket);
    in.startTransaction();
    quint32 version = 0;
    LaunchRequest request;
    in >> version;
    if (in.status() == QDataStream::Ok && version != magic) {
        socket->abort();
        return;
    }
    in >> request;
    if (!in.commitTransaction())
        return; // the rest is still on its way
    socket->putChar(taken);
    socket->flush();
    socket->disconnectFromServer();
    // Not from inside the socket's signal: what runs on the request may open boxes with event loops of their own.
    QMetaObject::invokeMethod(this, [this, request] { emit requestArrived(request); }, Qt::QueuedConnection);
}

} // namespace brevio
