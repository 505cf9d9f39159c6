#include "report/gathering.h"

#include <pwd.h>
#include <unistd.h>

namespace brevio::report {

QString systemUserName()
{
    // The account itself: a service or a container may start the program without USER in its environment.
    if (const passwd *account = getpwuid(geteuid()); account && account->pw_name)
        return QString::fromLocal8Bit(account->pw_name);
    return qEnvironmentVariable("USERNAME");
}

} // namespace brevio::report
