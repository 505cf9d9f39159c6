#include "app/launchconsole.h"

#include <windows.h>

#include <cstdio>

namespace brevio {

// A desktop program starts with no console; from a command prompt it can still write to the prompt's own,
// else `brevio --help` and the messages for wrong arguments would go nowhere. Output already redirected
// to a file or pipe is left where it goes.
void useLaunchingConsole()
{
    if (GetFileType(GetStdHandle(STD_ERROR_HANDLE)) != FILE_TYPE_UNKNOWN || !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    std::freopen("CONOUT$", "w", stdout);
    std::freopen("CONOUT$", "w", stderr);
}

} // namespace brevio
