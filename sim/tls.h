#pragma once
#include <QByteArray>
#include <QString>
#include <memory>

using SSL_CTX = struct ssl_ctx_st;
using SSL = struct ssl_st;

namespace brevio::sim {

/// The server's TLS identity: a key and a self-signed certificate made in memory when the server starts and never
/// written anywhere. Clients that check certificates against their own authorities refuse it, as they would a
/// real server's self-signed one.
class TlsContext {
public:
    TlsContext(); ///< throws std::runtime_error when the key or the certificate cannot be made
    /// Presents the PEM certificate chain (the server's own first) with its PEM key, as a server with an installed
    /// certificate does. Throws std::runtime_error naming the file that cannot be read or does not fit.
    TlsContext(const QString &certificateChainFile, const QString &keyFile);
    ~TlsContext();
    TlsContext(const TlsContext &) = delete;
    TlsContext &operator=(const TlsContext &) = delete;
    SSL_CTX *get() const { return m_ctx; }

private:
    SSL_CTX *m_ctx = nullptr;
};

/// One connection's server side of TLS over memory buffers: the caller carries the records between these and the
/// socket, so that the handshake can travel inside PRELOGIN packets and what follows straight on the socket.
class TlsSession {
public:
    explicit TlsSession(const TlsContext &context); ///< throws std::runtime_error
    ~TlsSession();
    TlsSession(const TlsSession &) = delete;
    TlsSession &operator=(const TlsSession &) = delete;

    /// Hands bytes received from the peer to the engine.
    void feed(const QByteArray &records);
    /// Advances the handshake with what was fed; true once it is complete. Throws ProtocolError when it failed.
    bool handshake();
    /// Decrypts into `into`: the bytes got; 0 when the next record is needed; -1 when the peer closed TLS.
    /// Throws ProtocolError on a record that does not decrypt.
    qsizetype read(char *into, qsizetype n);
    /// True when decrypted bytes wait to be read.
    bool pending() const;
    /// Encrypts the bytes; the records wait in takeOutput().
    void write(const char *data, qsizetype n);
    /// What the engine has for the peer (handshake messages or records), removed from it.
    QByteArray takeOutput();

private:
    SSL *m_ssl = nullptr;
};

} // namespace brevio::sim
