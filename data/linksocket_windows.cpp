#include "data/linksocket.h"

namespace brevio {

// Windows has no list of a process's sockets to tell the driver's from: nothing is told, and a lost server is
// found by the next statement, which then reconnects.
SocketSnapshot socketSnapshot() { return {}; }
int newSocket(const SocketSnapshot &) { return -1; }
bool peerHungUp(int) { return false; }
void shutDown(int) {}

} // namespace brevio
