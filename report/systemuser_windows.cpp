#include "report/gathering.h"

#include <windows.h>

namespace brevio::report {

QString systemUserName()
{
    // The logon account itself, which the environment's USERNAME only copies.
    wchar_t name[257];
    DWORD length = DWORD(std::size(name));
    if (GetUserNameW(name, &length) && length > 1)
        return QString::fromWCharArray(name, int(length - 1));
    return qEnvironmentVariable("USERNAME");
}

} // namespace brevio::report
