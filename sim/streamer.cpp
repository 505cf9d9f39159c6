/*
 * Serves a fixed set of pre-encoded query results over a local TCP socket, so that a client's cost
 * can be measured apart from the server's. The constructors encode every result once into Encoded
 * byte blocks. start() then opens the listening socket and a wake pipe and launches one thread
 * running serveAll, which accepts one connection at a time and hands it to serve. serve answers
 * the prelogin and login exchange, then passes each request to answer, which picks a result and a
 * row count and writes metadata, a prefix of the row bytes and the closing tokens through
 * sendFramed. The destructor writes to the wake pipe, which every poll loop watches, and then
 * joins the thread.
 */
#include "sim/streamer.h"
#include "sim/catalogue.h"
#include "sim/login.h"
#include "sim/packet.h"
#include "sim/rpc.h"

#include <arpa/inet.h>
#include <array>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/uio.h>
#include <thread>
#include <unistd.h>

namespace brevio::sim {

namespace {
// Every packet begins with this many header bytes, and its payload is the granted packet size
// minus these.
constexpr int headerSize = 8;

// Sends one reply message made of byte ranges, framed in packets, without copying the ranges:
// each packet is a header and slices of the ranges, many packets to a system call.
void sendFramed(int fd, const std::vector<std::pair<const char *, qsizetype>> &ranges, int packetSize)
{
    // The message's total size across all ranges, cut below into payloads of packetSize - 8:
    // 10,000 bytes at packet size 4,096 give payloads of 4,088, 4,088 and 1,824, and only the
    // third has status 1.
    qsizetype total = 0;
    for (const auto &r : ranges) total += r.second;
    constexpr size_t maxVectors = 256;
    std::vector<std::array<unsigned char, headerSize>> headers;
    std::vector<iovec> vectors;
    size_t range = 0;
    qsizetype inRange = 0, sent = 0;
    // Packet numbers start at 1 and wrap past 255, because they are a single byte.
    uint8_t packetId = 1;
    auto flush = [&] {
        msghdr msg{};
        size_t at = 0;
        while (at < vectors.size()) {
            msg.msg_iov = vectors.data() + at;
            msg.msg_iovlen = vectors.size() - at;
            // MSG_NOSIGNAL turns a peer that has gone into an error return instead of a SIGPIPE.
            ssize_t n = ::sendmsg(fd, &msg, MSG_NOSIGNAL);
            // An interrupted call is retried; any other failure, or a call that sends nothing,
            // ends the connection through ProtocolError, which serveAll catches.
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) throw ProtocolError("connection closed while replying");
            while (n > 0 && size_t(n) >= vectors[at].iov_len) n -= ssize_t(vectors[at++].iov_len);
            // On a partial write, the loop above has already skipped the vectors that were sent
            // whole, and the one it stopped inside is trimmed by the bytes it did take, so the
            // next sendmsg resumes exactly there.
            if (n > 0) {
                vectors[at].iov_base = static_cast<char *>(vectors[at].iov_base) + n;
                vectors[at].iov_len -= size_t(n);
            }
        }
        vectors.clear();
        headers.clear();
    };
    // Reserving room for every header one flush can hold keeps push_back from moving the headers,
    // which the iovecs point into until flush clears both.
    headers.reserve(maxVectors);
    // A do-while, so an empty message still goes out as one header-only packet marked last.
    do {
        const qsizetype n = std::min<qsizetype>(packetSize - headerSize, total - sent);
        const bool last = sent + n >= total;
        // The header holds the type, end-of-message status on the last packet, the packet length
        // big-endian with the header included (a 4,088-byte payload gives 0x10, 0x00), two zero
        // bytes, the packet number and a zero byte.
        headers.push_back({Reply, uint8_t(last ? 1 : 0), uint8_t((n + headerSize) >> 8), uint8_t((n + headerSize) & 0xFF),
                           0, 0, packetId++, 0});
        vectors.push_back({headers.back().data(), headerSize});
        // Fills the payload from the ranges in order and carries the position inside the current
        // range across packets; a slice never spans two ranges, so one packet may take several
        // vectors.
        for (qsizetype left = n; left > 0;) {
            const qsizetype take = std::min(left, ranges[range].second - inRange);
            vectors.push_back({const_cast<char *>(ranges[range].first + inRange), size_t(take)});
            left -= take;
            inRange += take;
            if (inRange == ranges[range].second) ++range, inRange = 0;
        }
        sent += n;
        if (last || headers.size() == maxVectors) flush(); // at most four vectors a packet: within IOV_MAX
    } while (sent < total);
}

// Binding with port zero lets the system pick a free port; getsockname reads back which one, and
// it is returned through port.
int listenOnLoopback(quint16 &port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) < 0 || ::listen(fd, 4) < 0
        || ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len) < 0) {
        ::close(fd);
        throw std::runtime_error("cannot listen");
    }
    port = ntohs(addr.sin_port);
    return fd;
}
} // namespace

// A result encoded once: its column descriptions and its rows, each row's end kept to send a prefix.
struct Encoded {
    QString statement; ///< normalised; empty for a streamer that answers everything with one result
    QByteArray metadata;
    QByteArray rows;
    std::vector<qsizetype> rowEnds; ///< rowEnds[i]: end of row i in rows
};

// Rows are written one after another into one buffer, and each row's cumulative end is recorded:
// rows of 10 and 12 bytes give rowEnds {10, 22}, so sending 2 rows means sending the first 22
// bytes. A cell that does not fit its column throws SqlError here, before any socket exists.
Encoded encode(const StreamedResult &result)
{
    Encoded e{normalised(result.statement), {}, {}, {}};
    TokenWriter meta;
    meta.colMetadata(result.columns);
    e.metadata = meta.buf;
    TokenWriter body;
    e.rowEnds.reserve(size_t(result.rows));
    for (int i = 0; i < result.rows; ++i) {
        body.row(result.columns, result.row(i));
        e.rowEnds.push_back(body.buf.size());
    }
    e.rows = std::move(body.buf);
    return e;
}

constexpr int executeSqlProcId = 10; // sp_executesql, as drivers call it by number

struct Streamer::Impl {
    std::vector<Encoded> results;
    // True for the statement-keyed constructor; false means results holds exactly one entry, which
    // answers every request.
    bool byStatement = false;
    int listenFd = -1;
    // A pipe whose read end both poll loops watch; the destructor's byte is never read, so it
    // keeps waking every later poll until the thread ends.
    int wake[2] = {-1, -1};
    quint16 port = 0;
    std::thread thread;

    void start();
    void serveAll();
    void serve(int fd);
    void answer(int fd, const Message &message, bool allHeaders, int packetSize);
    const Encoded *find(const QString &text) const;
};

void Streamer::Impl::start()
{
    listenFd = listenOnLoopback(port);
    if (::pipe2(wake, O_CLOEXEC) < 0) {
        ::close(listenFd);
        throw std::runtime_error("pipe");
    }
    // The thread starts last, once the socket and the pipe exist, because serveAll uses both from
    // its first instant.
    thread = std::thread([this] { serveAll(); });
}

const Encoded *Streamer::Impl::find(const QString &text) const
{
    // Lookup compares normalised texts one by one, so when two results share a statement the first
    // one added wins; nullptr means no result matches.
    const QString key = normalised(text);
    for (const Encoded &e : results)
        if (e.statement == key)
            return &e;
    return nullptr;
}

void Streamer::Impl::serveAll()
{
    for (;;) {
        pollfd fds[2] = {{listenFd, POLLIN, 0}, {wake[0], POLLIN, 0}};
        // A poll error other than an interruption ends serving, and a readable wake pipe means the
        // destructor wants the thread to stop.
        if (::poll(fds, 2, -1) < 0 && errno != EINTR) return;
        if (fds[1].revents) return;
        if (!(fds[0].revents & POLLIN)) continue;
        const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        try {
            // serve runs on this thread, so a second client waits in the listen backlog until the
            // first connection closes.
            serve(fd);
        } catch (const std::exception &) {
            // a vanished or confused client ends its connection only
        }
        ::close(fd);
    }
}

void Streamer::Impl::serve(int fd)
{
    PacketIo io(fd);
    // Before login a message is capped at 64 KiB; after login the cap is 1 MiB.
    io.maxMessage = 64 * 1024;
    // The first message is taken as the prelogin and its content is not inspected.
    if (!io.read()) return;
    io.write(Reply, preloginReply());
    const auto message = io.read();
    if (!message || message->type != Login7) return;
    const Login login = parseLogin(message->payload);
    const int packetSize = grantedPacketSize(login.packetSize);
    // The login reply still travels in the packet size used so far; only after it is sent does the
    // connection switch to the granted size.
    io.write(Reply, loginReply(login, login.database, QStringLiteral("us_english"), packetSize, io.packetSize));
    io.packetSize = packetSize;
    io.maxMessage = 1024 * 1024;
    for (;;) {
        // Polling before each read lets the wake pipe interrupt a connection that is idle between
        // requests; otherwise the destructor's join would wait on a blocking read.
        pollfd fds[2] = {{fd, POLLIN, 0}, {wake[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 && errno != EINTR) return;
        if (fds[1].revents) return;
        if (!fds[0].revents) continue;
        const auto request = io.read();
        if (!request) return;
        // allHeaders tells answer that requests carry an ALL_HEADERS prefix to skip, which holds
        // for clients at TDS version 0x72000000 and above.
        answer(fd, *request, login.tdsVersion >= 0x72000000, packetSize);
    }
}

void Streamer::Impl::answer(int fd, const Message &message, bool allHeaders, int packetSize)
{
    TokenWriter tail;
    // In single-result mode the result is fixed before the request is read; in statement mode it
    // stays null until a lookup succeeds.
    const Encoded *result = byStatement ? nullptr : &results.front();
    qsizetype count = 0;
    // The reply is one message: column metadata, then the first count rows as a prefix of the
    // shared row buffer, then the DONE tokens in tail, all sent without copying.
    auto sendResult = [&] {
        sendFramed(fd,
                   {{result->metadata.constData(), result->metadata.size()},
                    {result->rows.constData(), count ? result->rowEnds[size_t(count - 1)] : 0},
                    {tail.buf.constData(), tail.buf.size()}},
                   packetSize);
    };
    auto sendTail = [&] { sendFramed(fd, {{tail.buf.constData(), tail.buf.size()}}, packetSize); };
    switch (message.type) {
    case SqlBatch: {
        if (byStatement) {
            Reader r(message.payload);
            if (allHeaders) skipAllHeaders(r);
            // After the headers comes the statement text as UTF-16, so its length in characters is
            // half the remaining bytes.
            const QString text = r.utf16((message.payload.size() - r.pos) / 2);
            result = find(text);
            if (!result) {
                // Text that onlySettings accepts gets a final DONE with no error; any other
                // unknown text gets the error from unknownStatement and a DONE marked Error.
                if (!onlySettings(normalised(text))) tail.error(unknownStatement(normalised(text)));
                tail.done(DoneToken::Done, onlySettings(normalised(text)) ? done::Final : done::Error);
                return sendTail();
            }
        }
        count = qsizetype(result->rowEnds.size());
        tail.done(DoneToken::Done, done::Count, uint64_t(count));
        return sendResult();
    }
    case Rpc: {
        const RpcRequest request = parseRpc(message.payload, allHeaders);
        if (byStatement) {
            // sp_executesql is recognised by number or by name, and its first parameter is the
            // statement text to look up.
            const bool executeSql = request.procId == executeSqlProcId || request.procName == QLatin1String("sp_executesql");
            result = executeSql && !request.params.empty() ? find(request.params.front().value.toString()) : nullptr;
            if (!result) {
                // The error names the statement text when there is one, and otherwise "exec"
                // followed by the procedure name.
                tail.error(unknownStatement(executeSql && !request.params.empty() ? request.params.front().value.toString()
                                                                                  : QStringLiteral("exec ") + request.procName));
                tail.done(DoneProc, done::Error | done::Final);
                return sendTail();
            }
            count = qsizetype(result->rowEnds.size());
        } else {
            count = qsizetype(result->rowEnds.size());
            // The first non-null int parameter caps the rows: with 1,000 rows, 50 sends 50, -3
            // sends none and 5,000 sends all 1,000.
            for (const RpcParam &p : request.params)
                if (p.value.typeId() == QMetaType::Int && !p.value.isNull()) {
                    count = std::clamp<qsizetype>(p.value.toInt(), 0, count);
                    break;
                }
        }
        // An RPC reply ends with a DONEINPROC carrying More and the count, then a return status of
        // 0, then a final DONEPROC.
        tail.done(DoneInProc, done::More | done::Count, uint64_t(count));
        tail.returnStatus(0);
        tail.done(DoneProc, done::Final);
        return sendResult();
    }
    default: // an attention, or anything else: nothing is running
        // Any other request, attention included, is acknowledged with a DONE carrying the
        // Attention bit and no result.
        tail.done(DoneToken::Done, done::Attention);
        return sendTail();
    }
}

Streamer::Streamer(const std::vector<Column> &columns, int rowCount, const std::function<std::vector<Cell>(int)> &row)
    : d(std::make_unique<Impl>())
{
    // The single result has an empty statement; it is encoded before start, so a SqlError leaves
    // no thread or socket behind.
    d->results.push_back(encode({QString(), columns, rowCount, row}));
    d->start();
}

Streamer::Streamer(const std::vector<StreamedResult> &results) : d(std::make_unique<Impl>())
{
    d->byStatement = true;
    for (const StreamedResult &r : results)
        d->results.push_back(encode(r));
    d->start();
}

Streamer::~Streamer()
{
    const char stop = 1;
    // The byte wakes both serveAll and a running serve; the write's result is not checked.
    [[maybe_unused]] const auto written = ::write(d->wake[1], &stop, 1);
    // Descriptors are closed only after join, so the thread never polls a closed or reused
    // descriptor.
    d->thread.join();
    ::close(d->listenFd);
    ::close(d->wake[0]);
    ::close(d->wake[1]);
}

quint16 Streamer::port() const { return d->port; }

double Streamer::cpuSeconds() const
{
    clockid_t clock;
    timespec t{};
    // The thread's own CPU clock counts only the serving thread; const_cast is needed because
    // native_handle is not const, and any failure reads as 0 seconds.
    if (pthread_getcpuclockid(const_cast<std::thread &>(d->thread).native_handle(), &clock) != 0
        || clock_gettime(clock, &t) != 0)
        return 0;
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

} // namespace brevio::sim
