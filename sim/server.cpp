/*
 * Runs a TCP listener that gives each accepted client its own thread running serveConnection, plus
 * helpers that create and alter the SQLite database files that sessions open. The constructor
 * binds, listens and then starts an acceptor thread. That thread polls the listening socket and
 * the read end of a pipe. The destructor writes one byte into the pipe, which makes the loop stop,
 * shut down every live connection and join its thread. The connection list belongs to the acceptor
 * thread alone. Shared, which holds the catalogue, the received log and the hold flag, is reached
 * by the public setters and by every session.
 */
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
#include <system_error>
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
    // languageDateOrder gives an empty optional for an unknown language, so the language is
    // refused before any database file is opened.
    if (!languageDateOrder(language))
        throw std::runtime_error("no language " + language.toStdString());
    setAccountLanguage(openDatabase(dataDir, name).get(), login, language);
}

void execute(const QString &dataDir, const QString &name, const QString &sqliteSql)
{
    exec(openDatabase(dataDir, name).get(), sqliteSql);
}

namespace {
// One accepted client. Its own thread sets finished once the session has ended, and the acceptor
// thread reads it in reap, hence the atomic.
struct Connection {
    int fd;
    std::thread thread;
    std::atomic<bool> finished{false};
};

std::runtime_error systemError(const char *what) { return std::runtime_error(std::string(what) + ": " + strerror(errno)); }

// Out of descriptors or memory, a waiting client stays queued and wakes poll at once: pause instead of spinning.
bool shortOfResources(int error) { return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM; }
constexpr int backOffMs = 100;
} // namespace

struct Server::Impl {
    ~Impl()
    {
        // A descriptor still at -1 was never created, for example when the constructor threw
        // before pipe2; Impl is destroyed then too.
        for (const int fd : {listenFd, wake[0], wake[1]})
            if (fd >= 0) ::close(fd);
    }

    Shared shared;
    int listenFd = -1;
    int wake[2] = {-1, -1};
    quint16 port = 0;
    std::thread acceptor;
    std::list<Connection> connections; // touched by the acceptor thread only, until it has stopped

    void acceptLoop();
    void serve(int fd);
    /// Waits up to ms; true when the server is being stopped.
    bool stopWithin(int ms);
    void reap(bool all);
};

// With all false, only connections whose thread has set finished are joined and closed, so the
// join returns at once. With all true, each socket is shut down first so that a session blocked
// reading wakes and its thread can be joined.
void Server::Impl::reap(bool all)
{
    for (auto it = connections.begin(); it != connections.end();) {
        if (!all && !it->finished) { ++it; continue; }
        if (all) ::shutdown(it->fd, SHUT_RDWR);
        // The descriptor is closed only after the join, so accept cannot hand the same number to a
        // new client while the old session still uses it.
        it->thread.join();
        ::close(it->fd);
        it = connections.erase(it);
    }
}

void Server::Impl::acceptLoop()
{
    for (;;) {
        // The stop byte is never read, so once written the pipe stays readable, and stopWithin
        // sees it too.
        pollfd fds[2] = {{listenFd, POLLIN, 0}, {wake[0], POLLIN, 0}};
        // The one-second timeout reaps finished connections even when no client arrives. EINTR
        // goes round again; any other poll failure ends the loop.
        if (::poll(fds, 2, 1000) < 0 && errno != EINTR) break;
        if (fds[1].revents) break;
        reap(false);
        if (!(fds[0].revents & POLLIN)) continue;
        const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0) serve(fd);
        else if (shortOfResources(errno) && stopWithin(backOffMs)) break;
    }
    // Whatever ended the loop, every remaining session is stopped and joined here.
    reap(true);
}

void Server::Impl::serve(int fd)
{
    // The element is added before its thread starts, and std::list never moves elements, so the
    // reference the thread captures stays valid until reap erases it after the join.
    Connection &c = connections.emplace_back();
    c.fd = fd;
    try {
        c.thread = std::thread([this, &c] {
            serveConnection(c.fd, shared);
            ::shutdown(c.fd, SHUT_RDWR); // the client learns at once; the descriptor is closed when reaped
            c.finished = true;
        });
    } catch (const std::system_error &) {
        // No thread for this client: it alone is refused, the others are served on.
        ::close(fd);
        // Only this thread touches the list, so the element just added is still the last one.
        connections.pop_back();
    }
}

// Returns true as soon as the stop byte is in the pipe, otherwise after ms. A failing poll also
// returns false.
bool Server::Impl::stopWithin(int ms)
{
    pollfd stop{wake[0], POLLIN, 0};
    return ::poll(&stop, 1, ms) > 0;
}

// Tls::Offered builds a TlsContext without files; Tls::None passes null, which Shared reads as no
// encryption offered.
Server::Server(const QString &dataDir, const QString &address, quint16 port, Tls tls)
    : Server(dataDir, address, port, tls == Tls::Offered ? std::make_unique<TlsContext>() : nullptr)
{
}

Server::Server(const QString &dataDir, const QString &address, quint16 port, const TlsIdentity &identity)
    : Server(dataDir, address, port, std::make_unique<TlsContext>(identity.certificateChainFile, identity.keyFile))
{
}

Server::Server(const QString &dataDir, const QString &address, quint16 port, std::unique_ptr<TlsContext> tls)
    : d(std::make_unique<Impl>())
{
    d->shared.dataDir = dataDir;
    d->shared.tls = std::move(tls);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    // The address is checked before any socket exists, so a bad address throws with nothing to
    // close.
    if (::inet_pton(AF_INET, address.toLatin1().constData(), &addr.sin_addr) != 1)
        throw std::runtime_error("not an IPv4 address: " + address.toStdString());
    d->listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (d->listenFd < 0) throw systemError("socket");
    const int yes = 1;
    ::setsockopt(d->listenFd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (::bind(d->listenFd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) < 0 || ::listen(d->listenFd, 64) < 0)
        throw systemError("cannot listen");
    socklen_t len = sizeof addr;
    ::getsockname(d->listenFd, reinterpret_cast<sockaddr *>(&addr), &len);
    // With port 0 the kernel picks the port at bind; getsockname reads it back so port() reports
    // the real one.
    d->port = ntohs(addr.sin_port);
    if (::pipe2(d->wake, O_CLOEXEC) < 0) throw systemError("pipe");
    // Started last, once everything the loop reads is in place. The raw pointer is sound because
    // the destructor joins this thread before d is freed.
    d->acceptor = std::thread([impl = d.get()] { impl->acceptLoop(); });
}

Server::~Server()
{
    const char stop = 1;
    // One byte is enough to wake the acceptor.
    [[maybe_unused]] const auto written = ::write(d->wake[1], &stop, 1);
    d->acceptor.join();
}

quint16 Server::port() const { return d->port; }

void Server::addEntry(Entry entry) { d->shared.catalogue.add(std::move(entry)); }

void Server::recordReceived(qsizetype byteLimit) { d->shared.received.start(byteLimit); }

std::vector<Received> Server::received() const { return d->shared.received.list(); }

void Server::clearReceived() { d->shared.received.clear(); }
// runStatement checks this flag every 2 ms while a statement waits.
void Server::holdReplies(bool hold) { d->shared.holding = hold; }

} // namespace brevio::sim
