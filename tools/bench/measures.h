#pragma once

#include <vector>

namespace Bench {

struct Summary {
  double median = 0;
  double p99 = 0;
  double max = 0;
};

// Of values in any unit; all zero when there are none.
Summary Summarise(std::vector<double> values);

double WallSeconds();
// Of every thread of the process.
double ProcessCpuSeconds();
// Of the calling thread only.
double ThreadCpuSeconds();
double ResidentMegabytes();
double PeakResidentMegabytes();

}  // namespace Bench
