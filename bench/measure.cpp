/*
 * Helpers every benchmark shares: CPU clocks read as seconds, the median of a run's rounds, the
 * load average, pinning to one processor and the exit status of a run that measured nothing.
 */
#include "measure.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sched.h>

namespace brevio::bench {

namespace {
double seconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    // Whole seconds plus the nanosecond part scaled down, so 2 s and 500,000,000 ns give 2.5.
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}
} // namespace

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    // Only the middle position is put in order; of {4,1,3,2}, index 2 receives 3.
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(values.size() / 2), values.end());
    return values[values.size() / 2];
}

double threadCpuSeconds() { return seconds(CLOCK_THREAD_CPUTIME_ID); }

double processCpuSeconds() { return seconds(CLOCK_PROCESS_CPUTIME_ID); }

void printLoadAverage()
{
    double load[3] = {};
    if (getloadavg(load, 3) == 3)
        std::printf("load average %.2f %.2f %.2f\n", load[0], load[1], load[2]);
    else
        std::printf("load average unknown\n");
}

int pinToOneProcessor(int processor)
{
    if (processor < 0)
        processor = sched_getcpu();
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(processor, &set);
    // Pid 0 means the calling thread.
    return processor >= 0 && sched_setaffinity(0, sizeof set, &set) == 0 ? processor : -1;
}

int measuredNothing(const char *why)
{
    std::printf("measured nothing: %s\n", why);
    return 1;
}

} // namespace brevio::bench
