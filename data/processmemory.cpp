/*
 * Raises glibc's trim threshold to 64 MB; other C libraries are left unchanged.
 */
#include "data/processmemory.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace brevio {

void keepFreedMemory()
{
#ifdef __GLIBC__
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}

} // namespace brevio
