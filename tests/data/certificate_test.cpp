// The site's encryption settings against the simulated centre presenting certificates of a test authority made here.
#include "datafixture.h"
#include "data/dataerror.h"
#include "testpki.h"

namespace brevio::test {
namespace {

using Encryption = SiteSettings::Encryption;
using Signer = TestPki::Signer;

// Validity bounds are day offsets, negative meaning past: the expired case uses -60 to -1.
struct Presented {
    const char *subjectAltName;
    long notBeforeDays, notAfterDays;
    Signer signer;
};

struct CertificateCase {
    const char *what;
    // The refusal fragment is matched against the error text, which is in Portuguese like the rest
    // of the product's messages.
    std::optional<Presented> certificate; ///< none: a server without TLS
    Encryption mode;
    bool checked;          ///< the site names the test authority
    const char *refusal;   ///< a part of the refusal's text; null when the connection is made
    bool encrypted;
};

TEST_F(DataTest, TheSiteDecidesWhichServersAreReachedAndHow)
{
    TestPki pki(dir.path());
    // A certificate valid from a day ago for thirty days, signed by the test authority, naming
    // both the loopback address and localhost.
    const Presented right{"IP:127.0.0.1,DNS:localhost", -1, 30, Signer::Authority};
    const CertificateCase cases[] = {
        {"the authority's certificate for this address", right, Encryption::Prefer, true, nullptr, true},
        {"the same, encryption required", right, Encryption::Require, true, nullptr, true},
        {"a certificate of an authority the site does not know",
         Presented{"IP:127.0.0.1", -1, 30, Signer::Itself}, Encryption::Require, true, "emissor desconhecido", false},
        {"a certificate for another name", Presented{"DNS:outro.exemplo", -1, 30, Signer::Authority},
         Encryption::Require, true, "outro nome, não para \"127.0.0.1\"", false},
        {"an expired certificate", Presented{"IP:127.0.0.1", -60, -1, Signer::Authority}, Encryption::Prefer, true,
         "está vencido", false},
        {"an unknown authority is not checked when the site names none",
         Presented{"IP:127.0.0.1", -1, 30, Signer::Itself}, Encryption::Require, false, nullptr, true},
        {"a server without TLS, encryption preferred", std::nullopt, Encryption::Prefer, true, nullptr, false},
        {"a server without TLS, encryption required", std::nullopt, Encryption::Require, false,
         "o servidor não oferece criptografia", false},
        {"a server without TLS, required, with an authority", std::nullopt, Encryption::Require, true,
         "o servidor não oferece criptografia", false},
    };
    // Numbers the issued certificates so that each one gets its own file name: servidor1,
    // servidor2 and so on.
    int issued = 0;
    for (const CertificateCase &c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<sim::Server> target;
        if (c.certificate) {
            const TestPki::Issued files = pki.issue(QStringLiteral("servidor%1").arg(++issued),
                                                    QString::fromLatin1(c.certificate->subjectAltName),
                                                    c.certificate->notBeforeDays, c.certificate->notAfterDays,
                                                    c.certificate->signer);
            // Port 0 lets the server take a free port, read back with port() for the login.
            target = std::make_unique<sim::Server>(dir.path(), QStringLiteral("127.0.0.1"), 0,
                                                   sim::TlsIdentity{files.chain, files.key});
        } else {
            target = std::make_unique<sim::Server>(dir.path(), QStringLiteral("127.0.0.1"), 0, sim::Tls::None);
        }
        Connection linked;
        linked.setLogin(QStringLiteral("127.0.0.1,%1").arg(target->port()), login, secret, centre);
        SiteSettings site;
        site.encryption = c.mode;
        // An empty path means the site names no authority, so the issuer is not checked, as the
        // unknown-authority case without checking expects.
        site.certificateAuthorities = c.checked ? pki.authorityFile() : QString();
        linked.setSite(site);
        std::optional<bool> shown;
        // Records whether the connection reported itself encrypted; on a refusal the handler must
        // never have been called.
        linked.setConnectedHandler([&shown](bool encrypted) { shown = encrypted; });
        try {
            linked.connect();
            EXPECT_EQ(c.refusal, nullptr);
            EXPECT_EQ(linked.encrypted(), c.encrypted);
            EXPECT_EQ(shown, std::optional<bool>(c.encrypted));
            // the session works, not only the login
            TVantClientDataSet ds(&linked);
            ds.setObjectName(QStringLiteral("cdsDominio"));
            ds.setCommandText(QStringLiteral("SELECT 1 AS UM"));
            target->addEntry({QStringLiteral("SELECT 1 AS UM"), QStringLiteral("SELECT 1 AS UM"), {{QStringLiteral("UM"), sim::SqlType::Int}}});
            ds.setFields({{QStringLiteral("UM"), FieldType::Integer}});
            ds.open();
            EXPECT_EQ(ds.fieldByName(QStringLiteral("UM")).asInteger(), 1);
        } catch (const DataError &e) {
            ASSERT_NE(c.refusal, nullptr) << e.what();
            // Every refusal starts with the same lead-in, followed by the specific reason.
            EXPECT_TRUE(e.text().startsWith(QStringLiteral("A conexão foi recusada: "))) << e.what();
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.refusal))) << e.what();
            EXPECT_FALSE(shown.has_value());
        }
    }
}

} // namespace
} // namespace brevio::test
