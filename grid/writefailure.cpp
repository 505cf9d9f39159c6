/*
 * Turns a system error number into a Portuguese reason by a lookup in a fixed table, falling back
 * to the platform's text, and throws std::runtime_error carrying the path and that reason.
 */
#include "grid/writefailure.h"
#include "grid/diskquota.h"

#include <QDir>
#include <cerrno>
#include <stdexcept>

namespace brevio {

namespace {

struct KnownFailure {
    int errorNumber;
    const char *reason;
};

// The platform's texts are English, and an unexpected error of a buffered write reads only "Unknown error".
const KnownFailure knownFailures[] = {
    {ENOSPC, "o disco está cheio"},
    {diskQuotaExceeded, "a cota de disco do usuário acabou"},
    {EFBIG, "o arquivo excede o tamanho que o disco aceita"},
    {EACCES, "permissão negada"},
    {EPERM, "permissão negada"},
    {EROFS, "o disco só permite leitura"},
    {ENOENT, "a pasta não existe"},
    {ENOTDIR, "a pasta não existe"},
    {EIO, "erro de entrada e saída no disco"},
};

} // namespace

QString writeFailureReason(int errorNumber, const QString &platformText)
{
    // A linear scan where the first match wins; several error numbers share one text.
    for (const KnownFailure &known : knownFailures)
        if (known.errorNumber == errorNumber)
            return QString::fromUtf8(known.reason);
    return platformText;
}

void failWriting(const QString &path, const QString &reason)
{
    throw std::runtime_error(
        QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(QDir::toNativeSeparators(path), reason).toStdString());
}

} // namespace brevio
