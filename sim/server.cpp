#include "sim/server.h"
#include "sim/database.h"
#include "sim/functions.h"
#include "sim/schema.h"
#include "sim/session.h"

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <list>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace brevio::sim {

void createDatabase(const QString &dataDir, const QString &name, const QString &login, const QString &password)
{
    const Database db = openDatabase(dataDir, name, true);
    createSchema(db.get());
    setAccount(db.get(), login, password);
}

void setLoginLanguage(const QString &dataDir, const QString &name, const QString &login, const QString &language)
{
    if (!languageDateOrder(language))
        throw std::runtime_error("no language " + language.toStdString());
    setAccountLanguage(openDatabase(dataDir, name).get(), login, language);
}

void execute(const QString &dataDir, const QString &name, const QString &sqliteSql)
{
    exec(openDatabase(dataDir, name).get(), sqliteSql);
}

namespace {
struct Connection {
    int fd;
    std::thread thread;
    std::atomic<bool> finished{false};
};

std::runtime_error systemError(const char *what) { return std::runtime_error(std::string(what) + ": " + strerror(errno)); }
} // namespace

struct Server::Impl {
    Shared shared;
    int listenFd = -1;
    int wake[2] = {-1, -1};
    quint16 port = 0;
    std::thread acceptor;
    std::list<Connection> connections; // touched by the acceptor thread only, until it has stopped

    void acceptLoop();
    void reap(bool all);
};

void Server::Impl::reap(bool all)
{
    for (auto it = connections.begin(); it != connections.end();) {
        if (!all && !it->finished) { ++it; continue; }
        if (all) ::shutdown(it->fd, SHUT_RDWR);
        it->thread.join();
        ::close(it->fd);
        it = connections.erase(it);
    }
}

void Server::Impl::acceptLoop()
{
    for (;;) {
        pollfd fds[2] = {{listenFd, POLLIN, 0}, {wake[0], POLLIN, 0}};
        if (::poll(fds, 2, 1000) < 0 && errno != EINTR) break;
        if (fds[1].revents) break;
        reap(false);
        if (!(fds[0].revents & POLLIN)) continue;
        const int fd = ::accept(listenFd, nullptr, nullptr);
        if (fd < 0) continue;
        Connection &c = connections.emplace_back();
        c.fd = fd;
        c.thread = std::thread([this, &c] {
            serveConnection(c.fd, shared);
            ::shutdown(c.fd, SHUT_RDWR); // the client learns at once; the descriptor is closed when reaped
            c.finished = true;
        });
    }
    reap(true);
}

Server::Server(const QString &dataDir, const QString &address, quint16 port) : d(std::make_unique<Impl>())
{
    d->shared.dataDir = dataDir;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    if (::inet_pton(AF_INET, address.toLatin1().constData(), &addr.sin_addr) != 1)
        throw std::runtime_error("not an IPv4 address: " + address.toStdString());
    d->listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (d->listenFd < 0) throw systemError("socket");
    const int yes = 1;
    ::setsockopt(d->listenFd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (::bind(d->listenFd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) < 0 || ::listen(d->listenFd, 64) < 0) {
        const auto error = systemError("cannot listen");
        ::close(d->listenFd);
        throw error;
    }
    socklen_t len = sizeof addr;
    ::getsockname(d->listenFd, reinterpret_cast<sockaddr *>(&addr), &len);
    d->port = ntohs(addr.sin_port);
    if (::pipe2(d->wake, O_CLOEXEC) < 0) throw systemError("pipe");
    d->acceptor = std::thread([impl = d.get()] { impl->acceptLoop(); });
}

Server::~Server()
{
    const char stop = 1;
    [[maybe_unused]] const auto written = ::write(d->wake[1], &stop, 1);
    d->acceptor.join();
    ::close(d->listenFd);
    ::close(d->wake[0]);
    ::close(d->wake[1]);
}

quint16 Server::port() const { return d->port; }

void Server::addEntry(Entry entry) { d->shared.catalogue.add(std::move(entry)); }

std::vector<Received> Server::received() const
{
    std::lock_guard lock(d->shared.receivedMutex);
    return {d->shared.received.begin(), d->shared.received.end()};
}

void Server::clearReceived()
{
    std::lock_guard lock(d->shared.receivedMutex);
    d->shared.received.clear();
}

} // namespace brevio::sim
