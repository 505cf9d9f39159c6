/*
 * Frames TDS messages on one socket. read() gathers packets until one carries the end-of-message
 * bit, and write() and writePackets() split a payload into packets of packetSize, numbered by
 * packetId. Both go through readFully and send, which use the raw socket until startTls() installs
 * a session. From then on, incoming bytes are taken one TLS record at a time and each outgoing
 * packet is encrypted and sent at once.
 */
#include "sim/packet.h"
#include "sim/tls.h"
#include "sim/wire.h"

#include <cerrno>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace brevio::sim {

namespace {
constexpr int headerSize = 8;
constexpr uint8_t endOfMessage = 0x01;
constexpr uint8_t ignoreMessage = 0x02;
constexpr int recordHeaderSize = 5;
// The longest TLS 1.2 record: 2^14 bytes of data grown by at most 2,048 in encryption.
constexpr int longestRecord = (1 << 14) + 2048;
}

PacketIo::PacketIo(int fd) : fd(fd)
{
    // A reply's last packet and the acknowledgement that follows a cancel are small: waiting to coalesce them
    // with more would hold each back until the client acknowledged the one before.
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}
PacketIo::~PacketIo() = default;

// Loops until n bytes arrive and retries on EINTR. A close or error is quiet only before the first
// byte and with eofAllowed set; anywhere else it is a ProtocolError.
bool PacketIo::receive(char *into, size_t n, bool eofAllowed)
{
    size_t got = 0;
    while (got < n) {
        const ssize_t r = ::recv(fd, into + got, n - got, 0);
        if (r > 0) { got += size_t(r); continue; }
        if (r < 0 && errno == EINTR) continue;
        if (got == 0 && eofAllowed) return false;
        throw ProtocolError("connection closed inside a packet");
    }
    return true;
}

// A record at a time, never more: a client whose login alone was encrypted sends its next packets in the clear
// right behind it, and they must stay on the socket.
bool PacketIo::nextRecord(bool eofAllowed)
{
    char header[recordHeaderSize];
    if (!receive(header, recordHeaderSize, eofAllowed))
        return false;
    // Bytes 3 and 4 of a TLS record header hold the big-endian length of the body that follows.
    const int length = (uint8_t(header[3]) << 8) | uint8_t(header[4]);
    if (length > longestRecord)
        throw ProtocolError("TLS record too long");
    QByteArray record(recordHeaderSize + length, Qt::Uninitialized);
    std::memcpy(record.data(), header, recordHeaderSize);
    receive(record.data() + recordHeaderSize, size_t(length), false);
    tls->feed(record);
    return true;
}

bool PacketIo::readFully(char *into, size_t n, bool eofAllowed)
{
    if (!tls)
        return receive(into, n, eofAllowed);
    // Drains what the session has already decrypted, and fetches one more record only when it has
    // nothing. A close may end the read quietly only at a message boundary.
    size_t got = 0;
    while (got < n) {
        const qsizetype r = tls->read(into + got, qsizetype(n - got));
        if (r > 0) { got += size_t(r); continue; }
        const bool boundary = got == 0 && eofAllowed;
        if (r == 0 && nextRecord(boundary)) continue;
        if (boundary) return false;
        throw ProtocolError("connection closed inside a packet");
    }
    return true;
}

std::optional<Message> PacketIo::read()
{
    Message message{0, {}};
    for (bool first = true;; first = false) {
        char header[headerSize];
        if (!readFully(header, headerSize, first))
            return std::nullopt;
        const auto type = uint8_t(header[0]);
        const auto status = uint8_t(header[1]);
        const int length = (uint8_t(header[2]) << 8) | uint8_t(header[3]);
        if (length < headerSize)
            throw ProtocolError("packet length below its header");
        if (first)
            message.type = type;
        else if (type != message.type)
            throw ProtocolError("packet type changed inside a message");
        // The check adds the whole packet, header included, to what is already gathered.
        if (message.payload.size() + length > maxMessage)
            throw ProtocolError("message too long");
        const qsizetype at = message.payload.size();
        message.payload.resize(at + length - headerSize);
        readFully(message.payload.data() + at, size_t(length - headerSize), false);
        if (status & endOfMessage) {
            message.ignore = status & ignoreMessage;
            return message;
        }
    }
}

bool PacketIo::readable() const
{
    if (tls && tls->pending())
        return true;
    pollfd p{fd, POLLIN, 0};
    // POLLHUP and POLLERR count as readable, so the next read() notices a closed or failed peer.
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR));
}

void PacketIo::send(const QByteArray &bytes)
{
    for (qsizetype sent = 0; sent < bytes.size();) {
        // MSG_NOSIGNAL stops a closed peer from raising SIGPIPE; it becomes an error return and
        // then a ProtocolError.
        const ssize_t r = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) throw ProtocolError("connection closed while replying");
        sent += r;
    }
}

void PacketIo::write(uint8_t type, const QByteArray &payload)
{
    QByteArray pending = payload;
    writePackets(type, pending, true);
}

void PacketIo::writePackets(uint8_t type, QByteArray &pending, bool last)
{
    // With packetSize 4096 each packet carries 4088 bytes. 10000 pending bytes with last unset go
    // out as two packets and 1824 stay; with last set, a third packet of 1824 bytes ends the
    // message. Exactly 8176 bytes with last unset send one packet and keep 4088.
    const qsizetype chunk = packetSize - headerSize;
    qsizetype at = 0;
    for (;;) {
        const qsizetype left = pending.size() - at;
        const bool end = last && left <= chunk;
        if (!end && left <= chunk) break; // the message's last packet must not be empty: keep its bytes
        const qsizetype n = std::min(chunk, left);
        Writer w;
        w.u8(type);
        w.u8(end ? endOfMessage : 0);
        w.u16be(uint16_t(n + headerSize));
        w.u16be(spid);
        // packetId wraps as a uint8_t inside a long message and restarts at 1 after each message's
        // last packet.
        w.u8(packetId++);
        w.u8(0);
        w.bytes(QByteArray::fromRawData(pending.constData() + at, n));
        if (tls) {
            tls->write(w.buf.constData(), w.buf.size());
            send(tls->takeOutput());
        } else {
            send(w.buf);
        }
        at += n;
        if (end) {
            packetId = 1;
            break;
        }
    }
    pending.remove(0, at);
}

void PacketIo::startTls(const TlsContext &context)
{
    auto session = std::make_unique<TlsSession>(context);
    // The handshake's flights travel as PRELOGIN packets in the clear, because tls is set only
    // once the handshake is done; an exception leaves it unset.
    for (;;) {
        const bool done = session->handshake();
        if (const QByteArray flight = session->takeOutput(); !flight.isEmpty())
            write(Prelogin, flight);
        if (done)
            break;
        const auto message = read();
        if (!message || message->type != Prelogin)
            throw ProtocolError("expected the TLS handshake in PRELOGIN");
        session->feed(message->payload);
    }
    tls = std::move(session);
}

void PacketIo::stopTls() { tls.reset(); }

} // namespace brevio::sim
