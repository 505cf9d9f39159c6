/*
 * Tells which socket a connect opened by listing the process's descriptors under /proc/self/fd.
 * socketSnapshot records socket inodes before the connect. newSocket, called after it, keeps the
 * single IP client socket that is new. peerHungUp and shutDown then act on that descriptor.
 */
#include "data/linksocket.h"

#include <algorithm>

#include <dirent.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <cstdlib>

namespace brevio {

// The driver does not say which socket it uses: the connect's own socket is the one client socket that
// appeared during it.
namespace {
// The inode is what snapshots compare, because a descriptor number can be reused after a close;
// localPort is -1 for sockets that are not IPv4 or IPv6.
struct OpenSocket {
    int fd;
    unsigned long inode;
    int localPort;
    bool listening;
};

int localPort(int fd)
{
    sockaddr_storage address {};
    socklen_t length = sizeof address;
    if (getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return -1;
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in &>(address).sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6 &>(address).sin6_port);
    return -1;
}

std::vector<OpenSocket> openSockets()
{
    std::vector<OpenSocket> out;
    DIR *dir = opendir("/proc/self/fd");
    if (!dir)
        return out;
    while (const dirent *entry = readdir(dir)) {
        char *end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        struct stat st {};
        // Names such as "." and "..", which are not wholly a number, leave end short of the
        // terminator and are skipped, as are entries that are not sockets.
        if (*end != '\0' || fstat(int(fd), &st) != 0 || !S_ISSOCK(st.st_mode))
            continue;
        int listening = 0;
        socklen_t length = sizeof listening;
        if (getsockopt(int(fd), SOL_SOCKET, SO_ACCEPTCONN, &listening, &length) == 0)
            out.push_back({int(fd), st.st_ino, localPort(int(fd)), listening != 0});
    }
    closedir(dir);
    return out;
}
} // namespace

SocketSnapshot socketSnapshot()
{
    SocketSnapshot inodes;
    for (const OpenSocket &s : openSockets())
        inodes.push_back(s.inode);
    return inodes;
}

int newSocket(const SocketSnapshot &before)
{
    const std::vector<OpenSocket> sockets = openSockets();
    // a server of the same process (one on loopback) accepts on its listening port: that end is not the connect's
    auto accepted = [&sockets](const OpenSocket &s) {
        return std::any_of(sockets.begin(), sockets.end(),
                           [&s](const OpenSocket &l) { return l.listening && l.localPort == s.localPort; });
    };
    int found = -1;
    for (const OpenSocket &s : sockets) {
        // Skips listening sockets, non-IP sockets, accepted ends and sockets present before the
        // connect; a second survivor makes the answer ambiguous, so it returns -1.
        if (s.listening || s.localPort < 0 || accepted(s) || std::find(before.begin(), before.end(), s.inode) != before.end())
            continue;
        if (found >= 0)
            return -1;
        found = s.fd;
    }
    return found;
}

bool peerHungUp(int fd)
{
    // With a zero timeout poll reports only what is already pending, either unread data or the
    // peer's half-close, and either one counts as hung up.
    pollfd p{fd, POLLIN | POLLRDHUP, 0};
    return poll(&p, 1, 0) > 0;
}

void shutDown(int fd)
{
    ::shutdown(fd, SHUT_RDWR);
}

} // namespace brevio
