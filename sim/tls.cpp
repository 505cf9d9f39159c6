#include "sim/tls.h"
#include "sim/wire.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <climits>
#include <stdexcept>

namespace brevio::sim {

namespace {
template<class T, void (*Free)(T *)> using Owned = std::unique_ptr<T, decltype([](T *p) { Free(p); })>;

std::runtime_error tlsError(const char *what)
{
    char detail[256] = {};
    ERR_error_string_n(ERR_get_error(), detail, sizeof detail);
    ERR_clear_error();
    return std::runtime_error(std::string(what) + ": " + detail);
}

// A year's validity from an hour ago: clients that check dates at all accept it on a clock a little behind.
Owned<X509, X509_free> selfSigned(EVP_PKEY *key)
{
    Owned<X509, X509_free> cert(X509_new());
    if (!cert) return nullptr;
    X509_NAME *name = X509_get_subject_name(cert.get());
    const auto *commonName = reinterpret_cast<const unsigned char *>("brevio-centre-sim");
    if (!X509_set_version(cert.get(), X509_VERSION_3) || !ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1)
        || !X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600)
        || !X509_gmtime_adj(X509_getm_notAfter(cert.get()), 365L * 24 * 3600) || !X509_set_pubkey(cert.get(), key)
        || !X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, commonName, -1, -1, 0)
        || !X509_set_issuer_name(cert.get(), name) || !X509_sign(cert.get(), key, EVP_sha256()))
        return nullptr;
    return cert;
}

// TDS 7.x carries TLS 1.2 at most: SQL Server offers 1.3 only to clients that start with TLS (TDS 8), and a
// 1.3 server's tickets after the handshake would reach the client where it expects TDS packets.
bool limitedToTls12(SSL_CTX *ctx)
{
    return SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION) && SSL_CTX_set_max_proto_version(ctx, TLS1_2_VERSION);
}
} // namespace

TlsContext::TlsContext()
{
    // An elliptic-curve key takes a fraction of a millisecond to make, so every server can have its own.
    const Owned<EVP_PKEY, EVP_PKEY_free> key(EVP_EC_gen("P-256"));
    if (!key) throw tlsError("no TLS key");
    const auto cert = selfSigned(key.get());
    if (!cert) throw tlsError("no TLS certificate");
    Owned<SSL_CTX, SSL_CTX_free> ctx(SSL_CTX_new(TLS_server_method()));
    if (!ctx || !limitedToTls12(ctx.get()) || SSL_CTX_use_certificate(ctx.get(), cert.get()) != 1
        || SSL_CTX_use_PrivateKey(ctx.get(), key.get()) != 1)
        throw tlsError("no TLS context");
    m_ctx = ctx.release();
}

TlsContext::TlsContext(const QString &certificateChainFile, const QString &keyFile)
{
    Owned<SSL_CTX, SSL_CTX_free> ctx(SSL_CTX_new(TLS_server_method()));
    if (!ctx || !limitedToTls12(ctx.get()))
        throw tlsError("no TLS context");
    const QByteArray chain = certificateChainFile.toLocal8Bit(), key = keyFile.toLocal8Bit();
    if (SSL_CTX_use_certificate_chain_file(ctx.get(), chain.constData()) != 1)
        throw tlsError(("cannot present the certificate chain " + chain).constData());
    if (SSL_CTX_use_PrivateKey_file(ctx.get(), key.constData(), SSL_FILETYPE_PEM) != 1 || SSL_CTX_check_private_key(ctx.get()) != 1)
        throw tlsError(("the key does not fit the certificate: " + key).constData());
    m_ctx = ctx.release();
}

TlsContext::~TlsContext() { SSL_CTX_free(m_ctx); }

TlsSession::TlsSession(const TlsContext &context)
{
    Owned<SSL, SSL_free> ssl(SSL_new(context.get()));
    BIO *in = BIO_new(BIO_s_mem());
    BIO *out = BIO_new(BIO_s_mem());
    if (!ssl || !in || !out) {
        BIO_free(in);
        BIO_free(out);
        throw tlsError("no TLS session");
    }
    SSL_set_bio(ssl.get(), in, out); // the session owns both from here
    SSL_set_accept_state(ssl.get());
    m_ssl = ssl.release();
}

TlsSession::~TlsSession() { SSL_free(m_ssl); }

void TlsSession::feed(const QByteArray &records)
{
    if (BIO_write(SSL_get_rbio(m_ssl), records.constData(), int(records.size())) != int(records.size()))
        throw ProtocolError("TLS input not taken");
}

bool TlsSession::handshake()
{
    const int r = SSL_do_handshake(m_ssl);
    if (r == 1) return true;
    if (SSL_get_error(m_ssl, r) == SSL_ERROR_WANT_READ) return false;
    ERR_clear_error();
    throw ProtocolError("TLS handshake failed");
}

qsizetype TlsSession::read(char *into, qsizetype n)
{
    const int r = SSL_read(m_ssl, into, int(std::min<qsizetype>(n, INT_MAX)));
    if (r > 0) return r;
    switch (SSL_get_error(m_ssl, r)) {
    case SSL_ERROR_WANT_READ: return 0;
    case SSL_ERROR_ZERO_RETURN: return -1;
    default: ERR_clear_error(); throw ProtocolError("TLS record damaged");
    }
}

bool TlsSession::pending() const { return SSL_pending(m_ssl) > 0; }

void TlsSession::write(const char *data, qsizetype n)
{
    // Into memory, a write takes everything at once or fails for good.
    if (n > 0 && SSL_write(m_ssl, data, int(n)) != int(n)) {
        ERR_clear_error();
        throw ProtocolError("TLS write failed");
    }
}

QByteArray TlsSession::takeOutput()
{
    BIO *out = SSL_get_wbio(m_ssl);
    QByteArray records(qsizetype(BIO_ctrl_pending(out)), Qt::Uninitialized);
    if (!records.isEmpty())
        BIO_read(out, records.data(), int(records.size()));
    return records;
}

} // namespace brevio::sim
