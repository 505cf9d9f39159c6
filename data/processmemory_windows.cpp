#include "data/processmemory.h"

namespace brevio {

// The C runtime allocates from the process heap, whose decommit thresholds are fixed when the heap is made, before
// any code of ours runs: nothing to set, and a reopened list may fault its pages in anew.
void keepFreedMemory() {}

} // namespace brevio
