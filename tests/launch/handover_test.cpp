/*
 * Exercises the local-socket hand-over from a new launch to a window already running. handOver
 * sends a LaunchRequest to a named socket and reports Taken, NoWindow or Unanswered;
 * HandOverServer listens on that name, holds what arrives until open() is called, then emits
 * requestArrived. The fixture puts the socket in a temporary folder so runs do not share a name.
 * The tests cover a whole request arriving and the socket's permissions, no listener, a second
 * server and a leftover socket file, malformed frames answered with "R" and closed, and requests
 * that arrive before open().
 */
#include "launch/handover.h"

#include <QDataStream>
#include <QFile>
#include <QTest>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cstring>
#include <future>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace brevio {
namespace {

class HandOverChannel : public ::testing::Test {
protected:
    QTemporaryDir folder;
    // Relies on folder being declared first: members are built in declaration order, so the
    // temporary folder exists before its path is read here.
    const QString name = folder.filePath(QStringLiteral("brevio-operador"));
    // Sets every field, including a non-ASCII domain and two dates, so a round trip that drops or
    // garbles any field fails the comparison.
    const LaunchRequest request{.plate = QStringLiteral("ABC1D23"), .start = QDate(2026, 11, 1),
                                .end = QDate(2026, 11, 30), .domain = QStringLiteral("LOGÍSTICA IPÊ")};

    /// Sends from a thread of its own: the launch blocks until the window answers, and the window answers from
    /// this thread's event loop.
    HandOver send(const LaunchRequest &r) const
    {
        // The lambda captures name and r by reference; both outlive it because send does not
        // return until the future is ready.
        auto sent = std::async(std::launch::async, [&] { return handOver(name, r, std::chrono::seconds(10)); });
        // Polls with a zero timeout and pumps this thread's events for up to 10 ms at a time;
        // blocking on get() here would keep the server in this thread from accepting or answering,
        // and the launch could only run out its ten seconds.
        while (sent.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return sent.get();
    }
};

TEST_F(HandOverChannel, TheWindowListeningReceivesTheRequestWhole)
{
    HandOverServer server;
    ASSERT_TRUE(server.listen(name));
    server.open();
    QSignalSpy arrived(&server, &HandOverServer::requestArrived);
    EXPECT_EQ(send(request), HandOver::Taken);
    // send already pumped events, so the signal may have fired before the spy is checked; count 1
    // is accepted before waiting up to five seconds.
    ASSERT_TRUE(arrived.count() == 1 || arrived.wait(5000));
    // first().first() is the first argument of the first emission, carried as a QVariant.
    EXPECT_EQ(arrived.first().first().value<LaunchRequest>(), request);
    // Only the user may connect.
    EXPECT_EQ(QFile::permissions(name) & (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ReadGroup
                                          | QFileDevice::WriteGroup),
              QFileDevice::Permissions());
}

TEST_F(HandOverChannel, WithoutAWindowTheLaunchOpensItsOwn)
{
    // With nothing bound at the name the launch reports NoWindow within its one-second limit
    // instead of waiting.
    EXPECT_EQ(handOver(name, request, std::chrono::seconds(1)), HandOver::NoWindow);
    EXPECT_EQ(handOver(QString(), request, std::chrono::seconds(1)), HandOver::NoWindow); // no runtime folder
}

TEST_F(HandOverChannel, ASecondWindowLeavesTheNameToTheFirstAndACrashedOnesSocketIsReplaced)
{
    {
        // The block ends both servers at its closing brace, so the first gives up the name before
        // the leftover socket is made.
        HandOverServer first;
        ASSERT_TRUE(first.listen(name));
        first.open();
        HandOverServer second;
        // A second listen fails while the first holds the name, and heldElsewhere reports a live
        // listener.
        EXPECT_FALSE(second.listen(name));
        EXPECT_TRUE(HandOverServer::heldElsewhere(name));
        EXPECT_EQ(send(request), HandOver::Taken); // still the first's
    }

    // What a window that crashed leaves: the socket file, with nobody listening.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(name);
    // Copies path.size() + 1 bytes, so the terminating null that constData provides is copied as
    // well.
    std::memcpy(address.sun_path, path.constData(), path.size() + 1);
    // bind creates the socket file; closing without listen or unlink leaves the file with nobody
    // accepting, as a crashed window does.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(name));
    // heldElsewhere must tell a live listener from a leftover file, so it returns false here.
    EXPECT_FALSE(HandOverServer::heldElsewhere(name)) << "nobody holds it since the first window went";
    EXPECT_EQ(handOver(name, request, std::chrono::seconds(1)), HandOver::NoWindow);

    HandOverServer next;
    // listen succeeds over the leftover file and replaces it, so the next launch is Taken again.
    EXPECT_TRUE(next.listen(name));
    next.open();
    EXPECT_EQ(send(request), HandOver::Taken);
}

/// A frame as a launch sends it: the version, the body's size, the body.
QByteArray frame(const QByteArray &body, quint32 version = 0x42525632, std::optional<quint32> size = std::nullopt)
{
    // Pins QDataStream to Qt_6_0 so the bytes match the launch's layout: the version, then the
    // body size, both quint32 in QDataStream's default big-endian order. Passing size lets a case
    // declare a length the body does not have.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << version << size.value_or(quint32(body.size()));
    return bytes + body;
}

// Serialises through LaunchRequest's own operator<<, the same path a real launch uses.
QByteArray body(const LaunchRequest &r)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << r;
    return bytes;
}

/// A string whose declared byte count is its own, followed by what bytes holds.
QByteArray declaredString(quint32 declared, const QByteArray &bytes)
{
    // Writes only the quint32 length prefix and then the raw bytes, so the declared count and the
    // bytes that follow can disagree. A QString in QDataStream carries a byte count of UTF-16
    // text, which can never be odd; that is why a count of 3 is refused.
    QByteArray out;
    QDataStream stream(&out, QIODevice::WriteOnly);
    stream << declared;
    return out + bytes;
}

// What no launch of this build sends is answered with a refusal and closed, never waited on, never run.
TEST_F(HandOverChannel, AMalformedOrRefusedRequestIsAnsweredAndClosed)
{
    HandOverServer server;
    ASSERT_TRUE(server.listen(name));
    server.open();
    QSignalSpy arrived(&server, &HandOverServer::requestArrived);
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    // Each case differs from a valid request in one way. The version is another build's; a string
    // or a frame declares about 2 GB that never comes; the frame is one byte over maxRequestBytes;
    // a trailing "x" follows the request; or the content breaks the same rules the command line
    // keeps.
    const Case cases[] = {
        {"another build's version", frame(body(request), 0x42525631)},
        {"a string of an odd byte count", frame(declaredString(3, "abc") + body({}).mid(4))},
        {"a string declared 2 GB long", frame(declaredString(0x7ffffffe, "1001"))},
        {"a frame declared 2 GB long", frame(body(request), 0x42525632, 0x7ffffffe)},
        {"a frame beyond the limit", frame(QByteArray(HandOverServer::maxRequestBytes + 1, '\0'))},
        {"bytes after the request", frame(body(request)) + "x"},
        {"a trip of letters", frame(body({.trip = QStringLiteral("abc")}))},
        {"a trip with a line break", frame(body({.trip = QStringLiteral("1001\n")}))},
        {"a trip beyond every trip number", frame(body({.trip = QStringLiteral("12345678901234567890")}))},
        {"dates without a plate", frame(body({.start = QDate(2026, 11, 1), .end = QDate(2026, 11, 30)}))},
        {"a plate not as stored", frame(body({.plate = QStringLiteral("abc-1d23")}))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A client with blocking calls on its own thread reads until the server closes the
        // connection. If the connection is still open after five seconds with no data, the client
        // returns "left open", so a server that keeps waiting fails the comparison.
        auto sent = std::async(std::launch::async, [&] {
            QLocalSocket socket;
            socket.connectToServer(name);
            if (!socket.waitForConnected(5000))
                return QByteArray("not connected");
            socket.write(c.bytes);
            socket.waitForBytesWritten(5000);
            // Everything the window answers, up to its closing the connection.
            while (socket.state() == QLocalSocket::ConnectedState && socket.waitForReadyRead(5000)) {
            }
            return socket.state() == QLocalSocket::ConnectedState ? QByteArray("left open") : socket.readAll();
        });
        while (sent.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // The whole reply must be the single byte "R" followed by a closed connection.
        EXPECT_EQ(sent.get(), QByteArray("R"));
    }
    QCoreApplication::processEvents();
    // No refused frame may reach requestArrived, and the server must still accept a valid launch
    // afterwards.
    EXPECT_EQ(arrived.count(), 0);
    EXPECT_EQ(send({.trip = QStringLiteral("1001")}), HandOver::Taken) << "the window still takes a launch's request";
}

// A window still in its start sequence holds what arrives and takes it once it is ready; one that ends its start
// without a window lets the launch know at once.
TEST_F(HandOverChannel, ARequestDuringTheStartIsTakenOnceTheWindowIsReady)
{
    // Held in a unique_ptr so the server can be replaced and destroyed in the middle of the test.
    // listen without open stands for a window still in its start sequence.
    auto server = std::make_unique<HandOverServer>();
    ASSERT_TRUE(server->listen(name));
    QSignalSpy arrived(server.get(), &HandOverServer::requestArrived);
    auto sent = std::async(std::launch::async, [&] { return handOver(name, request, std::chrono::seconds(30)); });
    // QTRY_COMPARE processes events while polling, so the server can accept the connection and
    // hold its request.
    QTRY_COMPARE(server->heldCount(), 1);
    // While the request is only held, the launch stays blocked, and nothing is emitted.
    EXPECT_EQ(sent.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout) << "answered before the start ended";
    EXPECT_EQ(arrived.count(), 0);
    server->open();
    while (sent.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(sent.get(), HandOver::Taken);
    ASSERT_TRUE(arrived.count() == 1 || arrived.wait(5000));
    EXPECT_EQ(arrived.first().first().value<LaunchRequest>(), request);

    server = std::make_unique<HandOverServer>();
    ASSERT_TRUE(server->listen(name));
    auto waiting = std::async(std::launch::async, [&] { return handOver(name, request, std::chrono::seconds(30)); });
    QTRY_COMPARE(server->heldCount(), 1);
    // Destroying a server that never reached open() must answer the held launch: get() returns
    // Unanswered.
    server.reset(); // the start failed
    EXPECT_EQ(waiting.get(), HandOver::Unanswered);
}

} // namespace
} // namespace brevio
