#pragma once

// What the benchmark process has used so far, for the figures a benchmark reports beside its
// wall time: on a shared machine the processor time swings much less than the wall time.

#include <sys/resource.h>

namespace cs::bench {

/// Processor time of every thread of the process so far (the rasteriser's threads too), ms.
inline double processMilliseconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

/// The most resident memory the process has held, MB.
inline double peakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;
}

}  // namespace cs::bench
