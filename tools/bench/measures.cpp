/*
 * Reads clocks and the memory figures of Linux's /proc for the bench, and reduces samples to a
 * median, a p99 and a maximum. The clocks give seconds from an arbitrary start, so callers
 * subtract two readings.
 */
#include "bench/measures.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <string>

namespace Bench {
namespace {

// A line of /proc/self/status such as "VmHWM:   123456 kB".
double StatusMegabytes(const std::string& key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    // The colon stops a key from matching a longer name. The conversion skips the blanks and stops
    // at the unit: 123456 kB gives about 120.6.
    if (line.starts_with(key + ":")) return std::stod(line.substr(key.size() + 1)) / 1024;
  }
  return 0;
}

}  // namespace

Summary Summarise(std::vector<double> values) {
  if (values.empty()) return {};
  std::ranges::sort(values);
  // Of 600 sorted values, the median is at index 300 and the p99 at 594.
  return {.median = values[values.size() / 2],
          .p99 = values[std::min(values.size() - 1, values.size() * 99 / 100)],
          .max = values.back()};
}

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double ProcessCpuSeconds() {
  timespec time{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

double ThreadCpuSeconds() {
  timespec time{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

double ResidentMegabytes() {
  return StatusMegabytes("VmRSS");
}

double PeakResidentMegabytes() {
  return StatusMegabytes("VmHWM");
}

}  // namespace Bench
