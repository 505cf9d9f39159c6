#include "launch/handover.h"

#include <windows.h>
#include <sddl.h>

#include <vector>

namespace brevio {

namespace {

/// The account's security identifier ("S-1-5-21-…"): unlike a user name, which the environment can be made to say
/// and which names in other domains may repeat, it is the account's and no one else's.
QString accountSid()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<char> buffer(size);
    QString sid;
    wchar_t *text = nullptr;
    if (size && GetTokenInformation(token, TokenUser, buffer.data(), size, &size)
        && ConvertSidToStringSidW(reinterpret_cast<const TOKEN_USER *>(buffer.data())->User.Sid, &text)) {
        sid = QString::fromWCharArray(text);
        LocalFree(text);
    }
    CloseHandle(token);
    return sid;
}

} // namespace

QString handOverName()
{
    // A named pipe, which every user of the machine sees by name: the server lets only its own account in.
    const QString sid = accountSid();
    return sid.isEmpty() ? QString() : QStringLiteral("brevio-") + sid;
}

} // namespace brevio
