#pragma once

namespace brevio {

/// Lets memory freed at the top of the heap (up to 64 MB) stay with the process instead of going back to the
/// system, so that a result set closed and reopened with as many rows again costs no fresh page faults.
/// It changes the allocator of the whole process: a program's start-up calls it, once; nothing else does.
void keepFreedMemory();

} // namespace brevio
