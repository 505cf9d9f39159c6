#include "config/configfile.h"

namespace brevio {

// "C:\…\brevio.exe" → "C:\…\brevio.INI": the executable's last three characters become "INI".
QString ConfigurationFile::pathForExecutable(const QString &executablePath)
{
    return executablePath.left(executablePath.size() - 3) + QStringLiteral("INI");
}

} // namespace brevio
