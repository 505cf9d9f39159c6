/*
 * Reads the three optional keys, one after the other: encryption, then the certificate file, then
 * the silence bound. Each helper turns an empty or missing value into the default. Any other value
 * it does not accept goes to refuse, which throws SettingRefused, so the first bad key stops the
 * reading and the keys after it are never examined.
 */
#include "config/sitesettings.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace brevio {

namespace {
const QString encryptionKey = QStringLiteral("CRIPTOGRAFIA");
const QString authoritiesKey = QStringLiteral("CERTIFICADO");
const QString silenceKey = QStringLiteral("ESPERAMAXIMA");

// A day is far beyond any statement the centre answers; the driver counts the seconds in an int.
constexpr int longestSilence = 86400;

// Marked noreturn so that callers such as readEncryption may end on this call without a return.
[[noreturn]] void refuse(const QString &key, const QString &value, const QString &expected)
{
    throw SettingRefused(QStringLiteral("O valor \"%1\" da chave %2 do arquivo de inicialização não é válido: %3")
                             .arg(value, key, expected));
}

SiteSettings::Encryption readEncryption(const QString &value)
{
    struct Mode {
        const char *word;
        SiteSettings::Encryption mode;
    };
    static const Mode modes[] = {{"preferir", SiteSettings::Encryption::Prefer}, {"exigir", SiteSettings::Encryption::Require}};
    if (value.isEmpty())
        return SiteSettings::Encryption::Prefer;
    // Matching trims the value and ignores case: " EXIGIR " gives Require, while "sim" is refused.
    for (const Mode &m : modes)
        if (value.trimmed().compare(QLatin1String(m.word), Qt::CaseInsensitive) == 0)
            return m.mode;
    refuse(encryptionKey, value, QStringLiteral("use \"exigir\" ou \"preferir\"."));
}

// The driver reads the path from a configuration file of its own, one line per setting, trimmed.
bool fitsTheDriversFile(const QString &path)
{
    return path == path.trimmed()
        && std::none_of(path.begin(), path.end(), [](QChar c) { return c.unicode() < 0x20 || c == u'#' || c == u';'; });
}

QString readAuthorities(const QString &value, const QString &baseDir)
{
    if (value.isEmpty())
        return {};
    // A relative value is resolved against baseDir, and an absolute one is kept as it is. The
    // result is always absolute.
    const QString path = QFileInfo(QDir(baseDir), value).absoluteFilePath();
    // The check runs on the resolved path, so characters in baseDir itself can also cause a
    // refusal.
    if (!fitsTheDriversFile(path))
        refuse(authoritiesKey, value, QStringLiteral("o caminho não pode ter \"#\", \";\", quebras de linha nem espaços nas pontas."));
    // Existence and readability are checked once, here, when the settings are read.
    if (!QFileInfo(path).isFile() || !QFileInfo(path).isReadable())
        refuse(authoritiesKey, value, QStringLiteral("o arquivo de certificados não existe ou não pode ser lido."));
    return path;
}

int readSilence(const QString &value)
{
    // The default comes from the struct's own initializer, so 120 is written in one place only.
    if (value.isEmpty())
        return SiteSettings{}.silenceSeconds;
    bool ok = false;
    // "90" gives 90, and " 90 " is accepted after trimming. "1e3", "-5" and 86401 are refused,
    // while 0 passes and means no bound.
    const int seconds = value.trimmed().toInt(&ok);
    if (!ok || seconds < 0 || seconds > longestSilence)
        refuse(silenceKey, value, QStringLiteral("use um número de segundos de 0 a %1 (0 para esperar sem limite).").arg(longestSilence));
    return seconds;
}
} // namespace

SiteSettings readSiteSettings(const KeyValueList &entries, const QString &baseDir)
{
    SiteSettings s;
    s.encryption = readEncryption(entries.value(encryptionKey));
    s.certificateAuthorities = readAuthorities(entries.value(authoritiesKey), baseDir);
    s.silenceSeconds = readSilence(entries.value(silenceKey));
    return s;
}

} // namespace brevio
