/*
 * Checks before a real login whether a server will encrypt and whether its certificate passes. It
 * connects over TCP, sends a PRELOGIN asking for encryption and collects reply packets until one
 * is marked last. From those it reads the ENCRYPTION answer. When the server can encrypt, an
 * OpenSSL handshake runs through memory BIOs: each batch of outgoing records travels wrapped in a
 * PRELOGIN packet, and each received payload is fed back in. A network or protocol failure yields
 * a default-constructed ServerProbe.
 */
#include "data/serverprobe.h"

#include <QFile>
#include <arpa/inet.h>
#include <memory>
#include <netdb.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace brevio {

namespace {
constexpr unsigned char preloginType = 0x12, endOfMessage = 0x01;
constexpr unsigned char encryptionOption = 0x01, terminator = 0xFF, notSupported = 0x02, encryptOn = 0x01;

class Socket {
public:
    // Each address from getaddrinfo is tried in turn until one connects; if resolving or every
    // connect fails, m_fd stays -1 and open() is false. The timeouts bound every later send and
    // receive, so a silent server fails the probe instead of blocking.
    Socket(const QString &host, const QString &port, int timeoutSeconds)
    {
        addrinfo hints{};
        hints.ai_socktype = SOCK_STREAM;
        addrinfo *found = nullptr;
        if (getaddrinfo(host.toUtf8().constData(), port.toUtf8().constData(), &hints, &found) != 0)
            return;
        const timeval limit{timeoutSeconds, 0};
        for (const addrinfo *a = found; a && m_fd < 0; a = a->ai_next) {
            m_fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
            if (m_fd < 0)
                continue;
            // a connect waits as long as a send may
            setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
            setsockopt(m_fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
            if (::connect(m_fd, a->ai_addr, a->ai_addrlen) != 0) {
                ::close(m_fd);
                m_fd = -1;
            }
        }
        freeaddrinfo(found);
    }
    ~Socket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Socket(const Socket &) = delete;
    Socket &operator=(const Socket &) = delete;
    bool open() const { return m_fd >= 0; }

    // The header is the type, a status with end-of-message set, and a big-endian length that
    // counts the 8 header bytes; then come four zero bytes, except the packet id at offset 6. For
    // example, a 100-byte payload gives length 108.
    bool sendPrelogin(const QByteArray &payload)
    {
        const qsizetype length = payload.size() + 8;
        QByteArray packet;
        packet.append(char(preloginType)).append(char(endOfMessage)).append(char(length >> 8)).append(char(length & 0xFF));
        packet.append(QByteArray(4, '\0')).append(payload);
        packet[6] = 1; // packet id
        return sendAll(packet);
    }
    /// One packet's payload; false when none came.
    bool receive(QByteArray &payload, bool &last)
    {
        QByteArray header;
        if (!receiveAll(header, 8))
            return false;
        // Reads a big-endian length and the end-of-message bit, then exactly length minus 8
        // payload bytes; a length below 8 is refused.
        const int length = (quint8(header[2]) << 8) | quint8(header[3]);
        last = quint8(header[1]) & endOfMessage;
        return length >= 8 && receiveAll(payload, length - 8);
    }

private:
    bool sendAll(const QByteArray &bytes)
    {
        for (qsizetype sent = 0; sent < bytes.size();) {
            // send may write only part of the buffer, so the loop continues until all bytes are
            // out. MSG_NOSIGNAL makes a closed peer return an error rather than raise SIGPIPE.
            const ssize_t n = ::send(m_fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += n;
        }
        return true;
    }
    bool receiveAll(QByteArray &into, qsizetype n)
    {
        into.resize(n);
        for (qsizetype got = 0; got < n;) {
            const ssize_t r = ::recv(m_fd, into.data() + got, size_t(n - got), 0);
            // A return of 0 (the peer closed) or an error ends with false, while into is already
            // resized to n.
            if (r <= 0)
                return false;
            got += r;
        }
        return true;
    }
    int m_fd = -1;
};

// VERSION and ENCRYPTION (asking for it), as a client that requires encryption sends them.
QByteArray preloginAskingForEncryption()
{
    const char table[] = {0x00, 0x00, 0x0B, 0x00, 0x06, char(encryptionOption), 0x00, 0x11, 0x00, 0x01, char(terminator)};
    return QByteArray(table, sizeof table) + QByteArray::fromHex("0B0000000000") + char(encryptOn);
}

/// The ENCRYPTION option's value in a PRELOGIN reply; -1 when it has none.
int encryptionAnswer(const QByteArray &reply)
{
    // Entries are 5 bytes long, each starting with the tag and a big-endian offset, and the list
    // runs up to the terminator. The value is the byte at that offset from the start of the reply;
    // an offset past the end gives -1.
    for (qsizetype at = 0; at + 5 <= reply.size() && quint8(reply[at]) != terminator; at += 5) {
        if (quint8(reply[at]) != encryptionOption)
            continue;
        const int offset = (quint8(reply[at + 1]) << 8) | quint8(reply[at + 2]);
        return offset < reply.size() ? quint8(reply[offset]) : -1;
    }
    return -1;
}

// The refusals an operator can act on, in the words the administrator needs; the rest by OpenSSL's own text.
QString refusal(long result, const QString &host)
{
    switch (result) {
    case X509_V_ERR_CERT_HAS_EXPIRED:
        return QStringLiteral("o certificado do servidor está vencido.");
    case X509_V_ERR_CERT_NOT_YET_VALID:
        return QStringLiteral("o certificado do servidor ainda não está em vigor.");
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
        return QStringLiteral("o certificado do servidor foi emitido para outro nome, não para \"%1\".").arg(host);
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
        return QStringLiteral("o certificado do servidor não foi emitido por nenhuma autoridade do arquivo indicado em "
                              "CERTIFICADO (emissor desconhecido).");
    default:
        return QStringLiteral("o certificado do servidor foi recusado (%1).")
            .arg(QString::fromUtf8(X509_verify_cert_error_string(result)));
    }
}

// A literal IPv4 or IPv6 address selects IP matching in the certificate check instead of host-name
// matching.
bool isAddress(const QByteArray &name)
{
    in6_addr address{};
    return inet_pton(AF_INET, name.constData(), &address) == 1 || inet_pton(AF_INET6, name.constData(), &address) == 1;
}

// A unique_ptr whose deleter calls the given OpenSSL free function, so that every return path
// releases the context and the connection.
template<class T, void (*Free)(T *)> using Owned = std::unique_ptr<T, decltype([](T *p) { Free(p); })>;
} // namespace

ServerProbe probeServer(const QString &host, const QString &authorities, int timeoutSeconds)
{
    using Outcome = ServerProbe::Outcome;
    // The host may carry a port after a comma; "db.local, 14330" connects to db.local on port
    // 14330, because only the port part is trimmed.
    const qsizetype comma = host.indexOf(QLatin1Char(','));
    const QString name = comma < 0 ? host : host.left(comma);
    Socket socket(name, comma < 0 ? QStringLiteral("1433") : host.mid(comma + 1).trimmed(), timeoutSeconds);
    if (!socket.open() || !socket.sendPrelogin(preloginAskingForEncryption()))
        return {};
    QByteArray reply, payload;
    // A reply may span several packets; their payloads are joined until a header carries the
    // end-of-message bit.
    for (bool last = false; !last;) {
        if (!socket.receive(payload, last))
            return {};
        reply += payload;
    }
    const int answer = encryptionAnswer(reply);
    // Only notSupported counts as a refusal to encrypt. Any other value present goes on to the
    // handshake, and a reply with no ENCRYPTION option gives a default result.
    if (answer == notSupported)
        return {Outcome::CannotEncrypt, {}};
    if (answer < 0)
        return {};

    const Owned<SSL_CTX, SSL_CTX_free> ctx(SSL_CTX_new(TLS_client_method()));
    if (!ctx)
        return {};
    // The verdict is read after the handshake, so that it names the first fault rather than ending the handshake.
    SSL_CTX_set_verify(ctx.get(), SSL_VERIFY_NONE, nullptr);
    // With no authorities file the handshake still runs to show that TLS works, but its verdict is
    // never read. On a load failure, ERR_clear_error empties this thread's OpenSSL error queue for
    // later calls.
    if (!authorities.isEmpty() && SSL_CTX_load_verify_locations(ctx.get(), QFile::encodeName(authorities).constData(), nullptr) != 1) {
        ERR_clear_error();
        return {Outcome::CertificateRefused, QStringLiteral("o arquivo indicado em CERTIFICADO não contém certificados legíveis.")};
    }
    const Owned<SSL, SSL_free> ssl(SSL_new(ctx.get()));
    BIO *in = BIO_new(BIO_s_mem()), *out = BIO_new(BIO_s_mem());
    // The BIOs are freed here only when an allocation failed; after SSL_set_bio they belong to ssl
    // and go with it.
    if (!ssl || !in || !out) {
        BIO_free(in);
        BIO_free(out);
        return {};
    }
    SSL_set_bio(ssl.get(), in, out);
    X509_VERIFY_PARAM *param = SSL_get0_param(ssl.get());
    if (isAddress(name.toLatin1()))
        X509_VERIFY_PARAM_set1_ip_asc(param, name.toLatin1().constData());
    else
        X509_VERIFY_PARAM_set1_host(param, name.toUtf8().constData(), 0);
    SSL_set_connect_state(ssl.get());
    // The loop has at most 16 rounds. A round drives the handshake, sends the records OpenSSL
    // wrote, and reads one packet's payload into the in BIO when OpenSSL wants more input. Any
    // other error, a failed send or receive, or running out of rounds gives a default result.
    for (int round = 0; round < 16; ++round) {
        const int r = SSL_do_handshake(ssl.get());
        QByteArray records(qsizetype(BIO_ctrl_pending(out)), Qt::Uninitialized);
        if (!records.isEmpty()) {
            BIO_read(out, records.data(), int(records.size()));
            if (!socket.sendPrelogin(records))
                return {};
        }
        // For the handshake that completed: without authorities, working encryption alone counts
        // as accepted. With them, X509_V_OK accepts, and any other code becomes a message through
        // refusal.
        if (r == 1) {
            if (authorities.isEmpty())
                return {Outcome::Accepted, {}};
            const long result = SSL_get_verify_result(ssl.get());
            if (result == X509_V_OK)
                return {Outcome::Accepted, {}};
            return {Outcome::CertificateRefused, refusal(result, name)};
        }
        if (SSL_get_error(ssl.get(), r) != SSL_ERROR_WANT_READ)
            break;
        bool last = false;
        if (!socket.receive(payload, last) || BIO_write(in, payload.constData(), int(payload.size())) != int(payload.size()))
            break;
    }
    ERR_clear_error();
    return {};
}

} // namespace brevio
