#include "config/configfile.h"

namespace brevio {

// The executable has no extension to replace: the file is its name followed by ".INI".
QString ConfigurationFile::pathForExecutable(const QString &executablePath)
{
    return executablePath + QStringLiteral(".INI");
}

} // namespace brevio
