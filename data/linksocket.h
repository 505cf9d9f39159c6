#pragma once
#include <vector>

namespace brevio {

/// The sockets a process holds, to tell which one a connect opened.
using SocketSnapshot = std::vector<unsigned long>;
SocketSnapshot socketSnapshot();
/// The one client socket opened since before was taken; -1 when it cannot be told apart.
int newSocket(const SocketSnapshot &before);
/// True when the peer has closed the idle socket or sent what nobody asked for: the link is of no more use.
bool peerHungUp(int fd);
/// Ends both directions of a socket that another thread may be reading, without closing its descriptor.
void shutDown(int fd);

} // namespace brevio
