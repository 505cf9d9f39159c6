#pragma once
#include <QtGlobal>

namespace brevio::test {

/// A socket listening on a port of the loopback the system chose, which it writes to `port`; throws when the
/// system gives none.
int listenOnLoopback(quint16 &port);

} // namespace brevio::test
