/*
 * Runs a loopback TCP relay on a background thread. The constructor opens a listening socket and a
 * wake-up pipe, then starts serve, which accepts clients, connects each to the server port, copies
 * bytes both ways and records them under a mutex. While forwarding is off, the paired sockets are
 * not polled, so arriving data waits in the kernel buffers. The destructor writes a byte to the
 * pipe to end the loop, joins the thread and closes the descriptors.
 */
#include "relay.h"
#include "loopbacklisten.h"

#include <algorithm>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace brevio::test {

namespace {
sockaddr_in loopback(quint16 port)
{
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    return addr;
}
} // namespace

Relay::Relay(quint16 serverPort) : m_serverPort(serverPort)
{
    m_listenFd = listenOnLoopback(m_port);
    // The listening socket is closed before throwing because a destructor never runs for an object
    // whose constructor threw.
    if (::pipe(m_wake) < 0) {
        ::close(m_listenFd);
        throw std::runtime_error("cannot make the relay's wake-up pipe");
    }
    // The thread starts last, once every descriptor it reads exists.
    m_thread = std::thread([this] { serve(); });
}

Relay::~Relay()
{
    // Any readable byte on the pipe ends serve's loop, so the byte's value and the write's result
    // do not matter.
    const char stop = 0;
    (void)!::write(m_wake[1], &stop, 1);
    m_thread.join();
    for (const int fd : {m_listenFd, m_wake[0], m_wake[1]})
        ::close(fd);
}

QByteArray Relay::recorded() const
{
    const std::lock_guard lock(m_mutex);
    return m_recorded;
}

// One thread serves every client in turn of poll: each accepted client gets its own connection to the server.
void Relay::serve()
{
    std::vector<int> fds; // pairs: client, server
    for (;;) {
        // The pipe comes first and the listener second, so relay sockets start at index 2 and
        // polled[i] belongs to fds[i - 2].
        std::vector<pollfd> polled{{m_wake[0], POLLIN, 0}, {m_listenFd, POLLIN, 0}};
        if (m_forwarding)
            for (const int fd : fds)
                polled.push_back({fd, POLLIN, 0});
        ::poll(polled.data(), polled.size(), m_forwarding ? -1 : 20);
        if (polled[0].revents)
            break;
        if (polled[1].revents & POLLIN) {
            const int client = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const sockaddr_in addr = loopback(m_serverPort);
            if (client >= 0 && server >= 0 && ::connect(server, reinterpret_cast<const sockaddr *>(&addr), sizeof addr) == 0) {
                fds.push_back(client);
                fds.push_back(server);
                ++m_connections;
            } else {
                ::close(client);
                ::close(server);
            }
        }
        std::vector<size_t> ended;
        for (size_t i = 2; i < polled.size(); ++i) {
            if (!polled[i].revents)
                continue;
            const size_t at = i - 2;
            // Pairs sit at even and odd indices, so XOR with 1 gives the other side: at 4 (a
            // client) writes to 5 (its server), at 5 writes to 4.
            const int to = fds[at ^ 1];
            char buffer[65536];
            const ssize_t n = ::read(polled[i].fd, buffer, sizeof buffer);
            if (n <= 0) {
                // End of stream or an error on either side marks the whole pair by its even index.
                ended.push_back(at & ~size_t(1));
                continue;
            }
            {
                const std::lock_guard lock(m_mutex);
                m_recorded.append(buffer, n);
            }
            // Short writes are repeated until all n bytes have gone; a failed write drops the
            // rest.
            for (ssize_t sent = 0; sent < n;) {
                const ssize_t w = ::write(to, buffer + sent, size_t(n - sent));
                if (w <= 0)
                    break;
                sent += w;
            }
        }
        // a side that hung up ends its pair, as a router dropping the flow would
        std::sort(ended.begin(), ended.end());
        ended.erase(std::unique(ended.begin(), ended.end()), ended.end());
        // Erasing from the highest index down keeps the lower indices valid; sort and unique make
        // sure a pair where both sides ended is closed only once.
        for (auto it = ended.rbegin(); it != ended.rend(); ++it) {
            if (*it + 1 >= fds.size())
                continue;
            ::close(fds[*it]);
            ::close(fds[*it + 1]);
            fds.erase(fds.begin() + std::ptrdiff_t(*it), fds.begin() + std::ptrdiff_t(*it) + 2);
        }
    }
    for (const int fd : fds)
        ::close(fd);
}

} // namespace brevio::test
