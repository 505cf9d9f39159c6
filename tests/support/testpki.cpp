/*
 * Builds a throwaway PKI with OpenSSL. The constructor makes a P-256 key and a self-signed
 * authority certificate and writes it to autoridade.pem. issue makes a fresh key and a server
 * certificate, signed by that authority or by its own key, and writes name.pem and name.key.
 * OpenSSL objects are held in unique_ptrs that call the matching free functions, and failing steps
 * throw std::runtime_error through require. Serial numbers come from one counter: the authority
 * takes 1 and each issue takes the next.
 */
#include "testpki.h"

#include <QDir>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <stdexcept>

namespace brevio::test {

namespace {
// Validity offsets are given in days and handed to X509_gmtime_adj in seconds: -1 day becomes
// -86400.
constexpr long secondsPerDay = 24 * 3600;

struct KeyFree { void operator()(EVP_PKEY *k) const { EVP_PKEY_free(k); } };
struct CertFree { void operator()(X509 *c) const { X509_free(c); } };
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

void require(bool ok, const char *what)
{
    if (!ok)
        throw std::runtime_error(std::string("test PKI: ") + what);
}

Key newKey()
{
    Key key(EVP_EC_gen("P-256"));
    require(key != nullptr, "no key");
    return key;
}

void addExtension(X509 *cert, X509 *issuer, int nid, const char *value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    // The extension is parsed from OpenSSL's configuration syntax, with ctx giving the issuer and
    // subject it refers to; X509_add_ext stores a copy, so the local one is freed.
    X509_EXTENSION *ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    require(ext && X509_add_ext(cert, ext, -1), "no extension");
    X509_EXTENSION_free(ext);
}

// Fills in everything except the issuer, the extensions and the signature, which callers add
// before signing; both dates are offsets from now.
Cert newCert(EVP_PKEY *key, const QString &commonName, long notBeforeDays, long notAfterDays, long serial)
{
    Cert cert(X509_new());
    require(cert != nullptr, "no certificate");
    X509_set_version(cert.get(), X509_VERSION_3);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), notBeforeDays * secondsPerDay);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), notAfterDays * secondsPerDay);
    X509_set_pubkey(cert.get(), key);
    const QByteArray cn = commonName.toUtf8();
    X509_NAME_add_entry_by_txt(X509_get_subject_name(cert.get()), "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char *>(cn.constData()), -1, -1, 0);
    return cert;
}

// write receives the open FILE and returns whether its PEM write succeeded.
void writePem(const QString &path, auto write)
{
    FILE *f = std::fopen(QFile::encodeName(path).constData(), "w");
    require(f && write(f), "cannot write a PEM file");
    std::fclose(f);
}
} // namespace

// The OpenSSL members stay out of the header behind this pointer; serial holds the next number to
// hand out.
struct TestPki::Keys {
    Key authorityKey;
    Cert authority;
    long serial = 1;
};

TestPki::TestPki(const QString &dir) : m_dir(dir), m_keys(new Keys)
{
    m_keys->authorityKey = newKey();
    m_keys->authority = newCert(m_keys->authorityKey.get(), QStringLiteral("Autoridade de teste"), -1, 365, m_keys->serial++);
    X509 *ca = m_keys->authority.get();
    // Issuer equals subject, so the authority is self-signed; signing comes after the extensions
    // because the signature covers them.
    X509_set_issuer_name(ca, X509_get_subject_name(ca));
    addExtension(ca, ca, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(ca, ca, NID_key_usage, "critical,keyCertSign,cRLSign");
    require(X509_sign(ca, m_keys->authorityKey.get(), EVP_sha256()) > 0, "cannot sign the authority");
    m_authorityFile = QDir(dir).filePath(QStringLiteral("autoridade.pem"));
    writePem(m_authorityFile, [ca](FILE *f) { return PEM_write_X509(f, ca) == 1; });
}

TestPki::~TestPki() { delete m_keys; }

TestPki::Issued TestPki::issue(const QString &name, const QString &subjectAltName, long notBeforeDays,
                               long notAfterDays, Signer signer)
{
    Key key = newKey();
    Cert cert = newCert(key.get(), name, notBeforeDays, notAfterDays, m_keys->serial++);
    // With Signer::Itself, the issuer name and the signing key are the certificate's own, and the
    // authority plays no part.
    const bool own = signer == Signer::Itself;
    X509 *issuer = own ? cert.get() : m_keys->authority.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(issuer));
    addExtension(cert.get(), issuer, NID_subject_alt_name, subjectAltName.toLatin1().constData());
    addExtension(cert.get(), issuer, NID_ext_key_usage, "serverAuth");
    require(X509_sign(cert.get(), own ? key.get() : m_keys->authorityKey.get(), EVP_sha256()) > 0, "cannot sign");
    // Files are named after name inside the PKI's folder, so issuing the same name twice
    // overwrites them.
    const Issued files{QDir(m_dir).filePath(name + QStringLiteral(".pem")), QDir(m_dir).filePath(name + QStringLiteral(".key"))};
    writePem(files.chain, [&cert](FILE *f) { return PEM_write_X509(f, cert.get()) == 1; });
    writePem(files.key, [&key](FILE *f) { return PEM_write_PrivateKey(f, key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1; });
    return files;
}

} // namespace brevio::test
