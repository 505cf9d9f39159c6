#include "launch/handover.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

namespace brevio {

namespace {

// A version in the stream, so that a launch of another build is refused rather than misread.
constexpr quint32 magic = 0x42525632; // "BRV2"
constexpr auto streamVersion = QDataStream::Qt_6_0;
constexpr char takenReply = 'T';
constexpr char refusedReply = 'R';
constexpr int connectWithinMs = 5000;
// A launch sends its request at once: a connection that has not sent it whole by then is not a launch's.
constexpr int requestWithinMs = 5000;
constexpr qsizetype headerBytes = 2 * sizeof(quint32);
// Set on a connection once its request was read whole or refused: nothing it sends afterwards is read.
constexpr const char *readProperty = "brevioRequestRead";

/// The lock that makes one process the holder of name: next to the socket, or (for a name that is no path) in the
/// user's temporary folder.
QString claimPath(const QString &name)
{
    return QDir::isAbsolutePath(name) ? name + QStringLiteral(".lock")
                                      : QDir(QDir::tempPath()).filePath(name + QStringLiteral(".lock"));
}

QByteArray frame(const LaunchRequest &request)
{
    QByteArray body;
    {
        QDataStream out(&body, QIODevice::WriteOnly);
        out.setVersion(streamVersion);
        out << request;
    }
    QByteArray framed;
    QDataStream out(&framed, QIODevice::WriteOnly);
    out.setVersion(streamVersion);
    out << magic << quint32(body.size());
    framed.append(body);
    return framed;
}

} // namespace

HandOver handOver(const QString &name, const LaunchRequest &request, std::chrono::milliseconds answerWithin)
{
    if (name.isEmpty())
        return HandOver::NoWindow;
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(connectWithinMs))
        return HandOver::NoWindow;
    socket.write(frame(request));
    socket.flush();
    const QDeadlineTimer deadline(answerWithin);
    while (socket.bytesAvailable() < 1)
        if (!socket.waitForReadyRead(int(deadline.remainingTime())))
            return HandOver::Unanswered;
    char answer = 0;
    socket.getChar(&answer);
    return answer == takenReply ? HandOver::Taken : HandOver::Refused;
}

HandOverServer::HandOverServer(QObject *parent) : QObject(parent), m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            // Qt would otherwise buffer whatever the other end sends, however much.
            socket->setReadBufferSize(headerBytes + maxRequestBytes + 1);
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
            QTimer::singleShot(requestWithinMs, socket, [this, socket] {
                if (!socket->property(readProperty).toBool())
                    answer(socket, refusedReply);
            });
            read(socket);
        }
    });
}

HandOverServer::~HandOverServer()
{
    close();
}

bool HandOverServer::listen(const QString &name)
{
    if (name.isEmpty())
        return false;
    // Two launches at once must not both take the name: the one that holds the lock does. The lock of a process
    // that died is found stale and taken over.
    auto claim = std::make_unique<QLockFile>(claimPath(name));
    claim->setStaleLockTime(0); // a window open for days still holds it; only its process's end frees it
    if (!claim->tryLock(0))
        return false;
    // What is left under the name is a socket file from a window that crashed; the lock says nobody else listens.
    QLocalServer::removeServer(name);
    if (!m_server->listen(name))
        return false;
    m_claim = std::move(claim);
    return true;
}

bool HandOverServer::heldElsewhere(const QString &name)
{
    QLockFile probe(claimPath(name));
    probe.setStaleLockTime(0);
    if (!probe.tryLock(0))
        return probe.error() == QLockFile::LockFailedError;
    probe.unlock();
    return false;
}

void HandOverServer::open()
{
    m_open = true;
    for (const Held &held : std::exchange(m_held, {}))
        if (held.socket)
            take(held.socket, held.request);
}

void HandOverServer::close()
{
    m_server->close();
    m_claim.reset();
    // A launch waiting for this window learns at once that it will not answer.
    for (const Held &held : std::exchange(m_held, {}))
        if (held.socket)
            held.socket->abort();
}

void HandOverServer::read(QLocalSocket *socket)
{
    if (socket->property(readProperty).toBool())
        return;
    quint32 version = 0;
    quint32 size = 0;
    {
        const QByteArray header = socket->peek(headerBytes);
        if (header.size() < headerBytes)
            return; // the rest is still on its way
        QDataStream in(header);
        in.setVersion(streamVersion);
        in >> version >> size;
    }
    if (version != magic || size > maxRequestBytes) {
        answer(socket, refusedReply);
        return;
    }
    if (socket->bytesAvailable() < headerBytes + qint64(size))
        return;
    socket->skip(headerBytes);
    QDataStream in(socket->read(size));
    in.setVersion(streamVersion);
    LaunchRequest request;
    in >> request;
    // Every string's length is read from the request itself: one that overruns it, an odd byte count or bytes left
    // over make it a request that no launch sent; and its values must be ones the command line lets through.
    if (in.status() != QDataStream::Ok || !in.atEnd() || socket->bytesAvailable() > 0 || !request.refusal().isEmpty()) {
        answer(socket, refusedReply);
        return;
    }
    socket->setProperty(readProperty, true);
    if (m_open)
        take(socket, request);
    else
        m_held.push_back({socket, request});
}

void HandOverServer::answer(QLocalSocket *socket, char reply)
{
    socket->setProperty(readProperty, true);
    socket->putChar(reply);
    socket->flush();
    socket->disconnectFromServer();
}

void HandOverServer::take(QLocalSocket *socket, const LaunchRequest &request)
{
    answer(socket, takenReply);
    // Not from inside the socket's signal: what runs on the request may open boxes with event loops of their own.
    QMetaObject::invokeMethod(this, [this, request] { emit requestArrived(request); }, Qt::QueuedConnection);
}

} // namespace brevio
