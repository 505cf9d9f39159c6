#include "stalledserver.h"
#include "loopbacklisten.h"
#include "sim/login.h"
#include "sim/packet.h"

#include <sys/socket.h>
#include <unistd.h>

namespace brevio::test {

StalledServer::StalledServer(Stage stage)
{
    m_listenFd = listenOnLoopback(m_port);
    // A silent server never accepts: the system completes the connection and nobody reads it.
    if (stage == Stage::PreloginOnly)
        m_thread = std::thread([this] { answerPrelogin(); });
}

// Every client in turn: the product's encrypted attempt, which the answer "cannot encrypt" ends, comes first.
void StalledServer::answerPrelogin()
{
    for (;;) {
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            return;
        try {
            sim::PacketIo io(fd);
            io.maxMessage = 64 * 1024;
            if (io.read()) {
                io.write(sim::Reply, sim::preloginReply());
                while (io.read()) {} // the login, then whatever comes until the client gives up
            }
        } catch (const std::exception &) {
            // the client gave up inside a packet
        }
        ::close(fd);
    }
}

StalledServer::~StalledServer()
{
    ::shutdown(m_listenFd, SHUT_RDWR); // wakes an accept that no client reached
    if (m_thread.joinable())
        m_thread.join();
    ::close(m_listenFd);
}

} // namespace brevio::test
