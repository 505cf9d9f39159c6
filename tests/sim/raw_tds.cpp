/*
 * Speaks TDS directly over a loopback TCP socket, so tests can send what an ODBC driver never
 * would. send() frames a payload as one packet with an 8-byte header whose big-endian length
 * includes the header. readPacket() and readMessage() undo that framing, joining packets until one
 * carries the end-of-message status bit. login7() builds the LOGIN7 record, logIn() runs the
 * PRELOGIN exchange before it, and batch() prefixes a statement's text for a batch.
 */
#include "raw_tds.h"

#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace brevio::sim::test {

namespace {
// Low byte first, and le32 writes the low half first, so both are little-endian whatever the host.
void le16(QByteArray &b, uint16_t v) { b.append(char(v & 0xFF)).append(char(v >> 8)); }
void le32(QByteArray &b, uint32_t v) { le16(b, v & 0xFFFF); le16(b, v >> 16); }
// No terminating zero, because TDS fields carry their length separately.
QByteArray utf16(const QString &s) { return QByteArray(reinterpret_cast<const char *>(s.utf16()), s.size() * 2); }
}

RawTds::RawTds(quint16 port)
{
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A refused connection throws, so a constructed RawTds always holds a connected socket.
    if (::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0)
        throw std::runtime_error("cannot connect to the simulated server");
}

RawTds::~RawTds() { ::close(fd); }

void RawTds::sendBytes(const QByteArray &bytes)
{
    for (qsizetype sent = 0; sent < bytes.size();) {
        // MSG_NOSIGNAL turns a write to a closed socket into an error return instead of SIGPIPE.
        // On any error the rest of the bytes is dropped silently.
        const ssize_t r = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (r <= 0) return;
        sent += r;
    }
}

void RawTds::send(uint8_t type, const QByteArray &payload, uint8_t status)
{
    QByteArray packet;
    packet.append(char(type)).append(char(status));
    // The length counts the 8 header bytes: a 10-byte payload gives 18, written high byte first.
    const auto length = uint16_t(payload.size() + 8);
    packet.append(char(length >> 8)).append(char(length & 0xFF));
    // The header's last four bytes are the same for every packet sent.
    packet.append(QByteArray::fromHex("00000100"));
    sendBytes(packet + payload);
}

bool RawTds::readExactly(char *into, int n, int timeoutMs)
{
    for (int got = 0; got < n;) {
        pollfd p{fd, POLLIN, 0};
        // The timeout applies to each wait and not to the whole read, so data that trickles in can
        // take longer than timeoutMs.
        if (::poll(&p, 1, timeoutMs) <= 0) return false;
        const ssize_t r = ::recv(fd, into + got, size_t(n - got), 0);
        if (r <= 0) return false;
        got += int(r);
    }
    return true;
}

std::optional<QByteArray> RawTds::readPacket(int timeoutMs)
{
    QByteArray packet(8, '\0');
    if (!readExactly(packet.data(), 8, timeoutMs)) return std::nullopt;
    const int length = (uint8_t(packet[2]) << 8) | uint8_t(packet[3]);
    // A length under 8 cannot hold the header it counts, so it is treated as a failed read.
    if (length < 8) return std::nullopt;
    packet.resize(length);
    if (!readExactly(packet.data() + 8, length - 8, timeoutMs)) return std::nullopt;
    return packet;
}

std::optional<QByteArray> RawTds::readMessage(int timeoutMs)
{
    QByteArray payload;
    for (;;) {
        const auto packet = readPacket(timeoutMs);
        if (!packet) return std::nullopt;
        payload += packet->mid(8);
        // Status bit 0x01 marks the message's last packet. The headers are dropped and the
        // payloads joined.
        if (packet->at(1) & 0x01) return payload;
    }
}

bool RawTds::closedByServer(int timeoutMs)
{
    char byte;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0) return false;
        const ssize_t r = ::recv(fd, &byte, 1, 0);
        // Any data received is discarded and the wait resumes. Only recv returning 0 or an error
        // counts as closed; a quiet timeout returns false.
        if (r <= 0) return true;
    }
}

QByteArray RawTds::login7(const QString &login, const QString &password, const QString &database)
{
    // The size of the fixed part: 36 bytes of header fields, 9 offset/length pairs (36 bytes), 6
    // bytes of client id, 3 more pairs (12 bytes) and the 4-byte SSPI length make 94, where the
    // variable data starts.
    constexpr int fixed = 94;
    QByteArray scrambled = utf16(password);
    for (char &b : scrambled) {
        const auto v = uint8_t(b);
        // Swaps each byte's nibbles and then XORs it with 0xA5, the encoding LOGIN7 requires for
        // the password.
        b = char((((v << 4) & 0xF0) | (v >> 4)) ^ 0xA5);
    }
    const QByteArray user = utf16(login), db = utf16(database);
    QByteArray p;
    le32(p, 0);                  // length, set below
    le32(p, 0x74000004);
    le32(p, 4096);
    p.append(QByteArray(12, '\0'));
    p.append(QByteArray::fromHex("E00000"));
    p.append(char(0));
    p.append(QByteArray(8, '\0'));
    // host, user, password, app, server, extension, interface, language, database
    const QByteArray *fields[] = {nullptr, &user, &scrambled, nullptr, nullptr, nullptr, nullptr, nullptr, &db};
    // Offsets are in bytes and lengths in characters. With login 'sa' the user sits at 94 with
    // length 2, and the password starts at 98. Absent fields get the current offset and length 0.
    uint16_t offset = fixed;
    for (const QByteArray *f : fields) {
        le16(p, offset);
        le16(p, f ? uint16_t(f->size() / 2) : 0);
        if (f) offset = uint16_t(offset + f->size());
    }
    p.append(QByteArray(6, '\0'));           // client id
    // These three empty fields point past all the variable data.
    for (int i = 0; i < 3; ++i) { le16(p, offset); le16(p, 0); } // SSPI, attach file, change password
    le32(p, 0);                               // long SSPI
    // Appended in the same order the offsets were computed: user, password, database.
    p += user + scrambled + db;
    const auto length = uint32_t(p.size());
    // The total length is patched into the first four bytes once known, in the host's byte order.
    std::memcpy(p.data(), &length, 4);
    return p;
}

std::optional<QByteArray> RawTds::logIn(const QString &login, const QString &password, const QString &database)
{
    // PRELOGIN (0x12) must be answered before LOGIN7 (0x10) is sent. A missing reply aborts the
    // login.
    send(0x12, QByteArray::fromHex("00000B0006" "0100110001" "FF" "0F0000000000" "02"));
    if (!readMessage()) return std::nullopt;
    send(0x10, login7(login, password, database));
    // The reply's payload is returned unparsed, whether the login was accepted or refused.
    return readMessage();
}

QByteArray RawTds::batch(const QString &text)
{
    // The UTF-16 text follows the fixed prefix with no terminator.
    return QByteArray::fromHex("16000000120000000200") + QByteArray(8, '\0') + QByteArray::fromHex("01000000") + utf16(text);
}

} // namespace brevio::sim::test
