#pragma once
#include <vector>

// What every benchmark shares: the median of its rounds, CPU clocks, the machine's load, and its way of failing.
namespace brevio::bench {

/// The middle value (of an even count, the upper one); 0 for none.
double median(std::vector<double> values);
/// CPU seconds (user and system) used so far by the calling thread.
double threadCpuSeconds();
/// CPU seconds (user and system) used so far by every thread of the process.
double processCpuSeconds();
/// Prints the machine's load averages over 1, 5 and 15 minutes, which the figures above it were measured under.
void printLoadAverage();
/// Prints why the run measured nothing and gives the exit status that says so.
int measuredNothing(const char *why);

} // namespace brevio::bench
