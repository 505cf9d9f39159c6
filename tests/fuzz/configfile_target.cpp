// The configuration file and the password cipher on arbitrary bytes: nothing may crash, a rewrite keeps every
// line, and deciphering the encipherment of a plain ASCII text gives it back.
#include "config/cipher.h"
#include "config/configfile.h"

#include <cstdint>
#include <cstdlib>

using namespace brevio;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const ConfigurationFile config = ConfigurationFile::fromBytes(bytes);
    const ConfigurationFile reread = ConfigurationFile::fromBytes(config.toBytes());
    if (reread.entries().lines() != config.entries().lines() || reread.encoding() != config.encoding())
        std::abort();

    const QString key = cipherKey();
    for (const QString &line : config.entries().lines()) {
        CryptText(line, key, false);
        QString ascii = line;
        for (QChar &c : ascii)
            c = QChar(c.unicode() & 0x7F);
        if (CryptText(CryptText(ascii, key, true), key, false) != ascii)
            std::abort();
    }
    return 0;
}
