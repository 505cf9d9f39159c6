/*
 * Serves loopback TDS connections one at a time on a background thread, logging each client in and
 * then answering every request with a fixed reply, or with a truncated packet followed by a close.
 * The destructor and the serving thread share the client descriptor and the stopping flag under
 * the mutex, so that the destructor can unblock any pending read or accept before joining.
 */
#include "damagedreplyserver.h"
#include "loopbacklisten.h"
#include "sim/login.h"
#include "sim/packet.h"

#include <sys/socket.h>
#include <unistd.h>

namespace brevio::test {

DamagedReplyServer::DamagedReplyServer(QByteArray reply, std::optional<qsizetype> cutAfter)
    : m_reply(std::move(reply)), m_cutAfter(cutAfter)
{
    // The listening socket exists before the thread starts, so port() is valid as soon as the
    // constructor returns.
    m_listenFd = listenOnLoopback(m_port);
    m_thread = std::thread([this] { serveAll(); });
}

DamagedReplyServer::~DamagedReplyServer()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        // Shutting the client socket down makes a blocked read in serve return, letting the thread
        // reach the next accept.
        if (m_clientFd >= 0)
            ::shutdown(m_clientFd, SHUT_RDWR);
    }
    ::shutdown(m_listenFd, SHUT_RDWR); // wakes the accept
    // Joined before the listening socket is closed, because the thread may still be using it.
    m_thread.join();
    ::close(m_listenFd);
}

void DamagedReplyServer::serveAll()
{
    for (;;) {
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            return;
        {
            std::lock_guard lock(m_mutex);
            // Checked under the lock, so a connection accepted after the destructor set the flag
            // is dropped rather than served unseen.
            if (m_stopping) {
                ::close(fd);
                return;
            }
            m_clientFd = fd;
        }
        try {
            serve(fd);
        } catch (const std::exception &) {
            // the client gave up inside a packet
        }
        // Cleared under the lock before the close, so the destructor never shuts down a descriptor
        // already closed.
        std::lock_guard lock(m_mutex);
        m_clientFd = -1;
        ::close(fd);
    }
}

void DamagedReplyServer::serve(int fd)
{
    sim::PacketIo io(fd);
    io.maxMessage = 64 * 1024;
    if (!io.read())
        return;
    io.write(sim::Reply, sim::preloginReply());
    const auto login = io.read();
    if (!login || login->type != sim::Login7)
        return;
    const sim::Login parsed = sim::parseLogin(login->payload);
    const int packetSize = sim::grantedPacketSize(parsed.packetSize);
    // The login reply still goes out in the packet size in force before login; the granted size
    // applies only afterwards.
    io.write(sim::Reply, sim::loginReply(parsed, parsed.database, QStringLiteral("us_english"), packetSize, io.packetSize));
    io.packetSize = packetSize;
    io.maxMessage = 1024 * 1024;
    while (const auto request = io.read()) {
        if (!m_cutAfter) {
            io.write(sim::Reply, m_reply);
            continue;
        }
        // A packet without its end-of-message bit, as if the rest were on its way, then the close.
        const QByteArray part = m_reply.left(*m_cutAfter);
        // The length counts the 8-byte header, so a cut of 10 bytes gives 18, written big-endian
        // as 0x00 0x12.
        const auto length = uint16_t(part.size() + 8);
        QByteArray packet = QByteArray::fromRawData("\x04\x00\x00\x00\x00\x00\x01\x00", 8) + part;
        packet[2] = char(length >> 8);
        packet[3] = char(length & 0xFF);
        // MSG_NOSIGNAL keeps a client that already left from raising SIGPIPE; returning then
        // closes the connection in serveAll.
        [[maybe_unused]] const auto sent = ::send(fd, packet.constData(), size_t(packet.size()), MSG_NOSIGNAL);
        return;
    }
}

} // namespace brevio::test
