#include "launch/handover.h"

#include <QDir>
#include <QStandardPaths>

namespace brevio {

namespace {

QString userName()
{
    for (const char *variable : {"USER", "LOGNAME", "USERNAME"})
        if (const QString name = qEnvironmentVariable(variable); !name.isEmpty())
            return name;
    return QDir::home().dirName();
}

} // namespace

QString handOverName()
{
    // Qt makes the runtime folder the user's own, mode 0700, or answers nothing; a socket in the shared temporary
    // folder could be taken by someone else first.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("brevio-") + userName());
}

} // namespace brevio
