#include "data/column.h"
#include "data/processmemory.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#ifdef __GLIBC__
#include <malloc.h>
#endif

// glibc's allocator settings, which the address sanitizer's own allocator replaces.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#define BREVIO_GLIBC_ALLOCATOR 1
#endif

namespace brevio {
namespace {

#ifdef BREVIO_GLIBC_ALLOCATOR
void *volatile freedBlock; // keeps the compiler from leaving out the allocation

// The top of the heap that stays with the process once 16 MB taken from it is freed again.
size_t keptAfterFreeing16MB()
{
    constexpr size_t bytes = 16 << 20;
    freedBlock = std::malloc(bytes);
    std::memset(freedBlock, 1, bytes);
    std::free(freedBlock);
    return mallinfo2().keepcost;
}

// In a fresh process, so that no result set built before has had its say: the program's own setting (the
// allocator's default trim threshold, fixed so that earlier frees cannot raise it), then whatever runs, then
// exits 0 when 16 MB freed went back to the system, 1 when they stayed.
template <class Run> void giveBackWith(Run run)
{
    mallopt(M_MMAP_THRESHOLD, 32 << 20); // the block comes from the heap, not a mapping of its own
    mallopt(M_TRIM_THRESHOLD, 128 << 10);
    run();
    std::_Exit(keptAfterFreeing16MB() < (16 << 20) ? 0 : 1);
}
#endif

TEST(ProcessMemory, FreedMemoryStaysOnlyWhenTheProgramAsks)
{
#ifdef BREVIO_GLIBC_ALLOCATOR
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(giveBackWith([] { Column column(FieldType::Integer); }), testing::ExitedWithCode(0), "")
        << "building a column changed the allocator's settings";
    EXPECT_EXIT(giveBackWith(keepFreedMemory), testing::ExitedWithCode(1), "");
#else
    GTEST_SKIP() << "the allocator's settings are glibc's, and the address sanitizer replaces its allocator";
#endif
}

} // namespace
} // namespace brevio
