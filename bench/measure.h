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
/// Keeps the calling thread, and every thread it starts from then on, on one processor: the one given, or the one it
/// runs on now for -1. The two processors of a machine need not run at the same speed, so both sides of a ratio are
/// timed on the same one. Returns that processor, or -1 when the system refused.
int pinToOneProcessor(int processor = -1);
/// Prints why the run measured nothing and gives the exit status that says so.
int measuredNothing(const char *why);

} // namespace brevio::bench
