/*
 * Raises glibc's heap trim threshold to 64 MB, with no condition.
 */
#include "data/processmemory.h"

#include <malloc.h>

namespace brevio {

void keepFreedMemory()
{
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
}

} // namespace brevio
