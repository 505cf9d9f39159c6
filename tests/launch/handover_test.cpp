#include "launch/handover.h"

#include <QFile>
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

class HandOver : public ::testing::Test {
protected:
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("brevio-operador"));
    const LaunchRequest request{.plate = QStringLiteral("ABC1D23"), .start = QDate(2026, 11, 1),
                                .end = QDate(2026, 11, 30), .domain = QStringLiteral("LOGÍSTICA IPÊ")};

    /// Sends from a thread of its own: the launch blocks until the window answers, and the window answers from
    /// this thread's event loop.
    bool send(const LaunchRequest &r) const
    {
        auto sent = std::async(std::launch::async, [&] { return handOver(name, r); });
        while (sent.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return sent.get();
    }
};

TEST_F(HandOver, TheWindowListeningReceivesTheRequestWhole)
{
    HandOverServer server;
    ASSERT_TRUE(server.listen(name));
    QSignalSpy arrived(&server, &HandOverServer::requestArrived);
    EXPECT_TRUE(send(request));
    ASSERT_TRUE(arrived.count() == 1 || arrived.wait(5000));
    EXPECT_EQ(arrived.first().first().value<LaunchRequest>(), request);
    // Only the user may connect.
    EXPECT_EQ(QFile::permissions(name) & (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ReadGroup
                                          | QFileDevice::WriteGroup),
              QFileDevice::Permissions());
}

TEST_F(HandOver, WithoutAWindowTheLaunchOpensItsOwn)
{
    EXPECT_FALSE(handOver(name, request));
    EXPECT_FALSE(handOver(QString(), request)); // no runtime folder
}

TEST_F(HandOver, ASecondWindowLeavesTheNameToTheFirstAndACrashedOnesSocketIsReplaced)
{
    {
        HandOverServer first;
        ASSERT_TRUE(first.listen(name));
        HandOverServer second;
        EXPECT_FALSE(second.listen(name));
        EXPECT_TRUE(send(request)); // still the first's
    }

    // What a window that crashed leaves: the socket file, with nobody listening.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(name);
    std::memcpy(address.sun_path, path.constData(), path.size() + 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(name));
    EXPECT_FALSE(handOver(name, request));

    HandOverServer next;
    EXPECT_TRUE(next.listen(name));
    EXPECT_TRUE(send(request));
}

TEST_F(HandOver, ALaunchOfAnotherBuildIsRefused)
{
    HandOverServer server;
    ASSERT_TRUE(server.listen(name));
    QSignalSpy arrived(&server, &HandOverServer::requestArrived);
    auto sent = std::async(std::launch::async, [&] {
        QLocalSocket socket;
        socket.connectToServer(name);
        socket.waitForConnected(5000);
        socket.write(QByteArray(64, 'x'));
        socket.waitForBytesWritten(5000);
        return socket.waitForReadyRead(2000) || socket.state() == QLocalSocket::ConnectedState;
    });
    while (sent.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(sent.get());
    QCoreApplication::processEvents();
    EXPECT_EQ(arrived.count(), 0);
}

} // namespace
} // namespace brevio
