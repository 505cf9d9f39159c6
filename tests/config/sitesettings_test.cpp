/*
 * Checks readSiteSettings on the optional keys CRIPTOGRAFIA, CERTIFICADO and ESPERAMAXIMA. When a
 * key is absent, the defaults apply: Prefer, no authorities file, and 120 seconds. A value that is
 * accepted yields the parsed setting, while a value that is refused throws SettingRefused with a
 * Portuguese message naming the key.
 */
#include "config/sitesettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace brevio;

namespace {
using Encryption = SiteSettings::Encryption;

struct Case {
    const char *what;
    QStringList lines;
    // The defaults are still expected in refusal cases, but they are only compared when reading
    // succeeds.
    Encryption encryption;
    QString authorities; ///< relative to the folder; empty: none
    // Seconds; 0 stands for an unbounded wait, as the "no bound on the wait" case shows.
    int silence;
    const char *refusal; ///< a part of the message when the value is refused; null when read
};
} // namespace

// A file without the keys behaves as before; each key is read in any letter case, and a value the program
// does not understand stops the start with a message naming its key.
TEST(SiteSettings, OptionalKeysAreReadOrRefusedNamingTheKey)
{
    QTemporaryDir dir;
    QFile ca(dir.filePath(QStringLiteral("autoridades.pem")));
    ASSERT_TRUE(ca.open(QIODevice::WriteOnly));
    // An empty file is enough: the reader only needs the certificate file to exist.
    ca.close();
    const Case cases[] = {
        {"no key at all", {QStringLiteral("SERVIDOR=central")}, Encryption::Prefer, {}, 120, nullptr},
        {"require, lower case", {QStringLiteral("criptografia=exigir")}, Encryption::Require, {}, 120, nullptr},
        {"prefer, capitals", {QStringLiteral("CRIPTOGRAFIA=PREFERIR")}, Encryption::Prefer, {}, 120, nullptr},
        {"an unknown mode", {QStringLiteral("CRIPTOGRAFIA=talvez")}, Encryption::Prefer, {}, 120, "chave CRIPTOGRAFIA"},
        {"a relative authorities file", {QStringLiteral("certificado=autoridades.pem")}, Encryption::Prefer,
         QStringLiteral("autoridades.pem"), 120, nullptr},
        {"a missing authorities file", {QStringLiteral("CERTIFICADO=nenhum.pem")}, Encryption::Prefer, {}, 120,
         "chave CERTIFICADO"},
        {"a path that would add a line to the driver's file", {QStringLiteral("CERTIFICADO=a.pem;\tdump file = /tmp/x")},
         Encryption::Prefer, {}, 120, "chave CERTIFICADO"},
        {"no bound on the wait", {QStringLiteral("ESPERAMAXIMA=0")}, Encryption::Prefer, {}, 0, nullptr},
        {"a short bound", {QStringLiteral("esperamaxima=15")}, Encryption::Prefer, {}, 15, nullptr},
        {"a negative bound", {QStringLiteral("ESPERAMAXIMA=-1")}, Encryption::Prefer, {}, 120, "chave ESPERAMAXIMA"},
        {"a bound in words", {QStringLiteral("ESPERAMAXIMA=dois minutos")}, Encryption::Prefer, {}, 120, "chave ESPERAMAXIMA"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        try {
            // The folder is where a relative CERTIFICADO path is resolved.
            const SiteSettings s = readSiteSettings(KeyValueList(c.lines), dir.path());
            // Reaching this line means the value was read, so the case must not expect a refusal.
            ASSERT_EQ(c.refusal, nullptr);
            EXPECT_EQ(s.encryption, c.encryption);
            // A relative name comes back joined to the folder; with no key, the path stays null.
            EXPECT_EQ(s.certificateAuthorities, c.authorities.isEmpty() ? QString() : dir.filePath(c.authorities));
            EXPECT_EQ(s.silenceSeconds, c.silence);
        } catch (const SettingRefused &e) {
            ASSERT_NE(c.refusal, nullptr) << e.what();
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String(c.refusal))) << e.what();
            // Every refusal message starts the same way, whichever key it names.
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QLatin1String("O valor"))) << e.what();
        }
    }
}
