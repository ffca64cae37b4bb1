/*
 * Computes the order statistics on a sorted copy, so the samples keep their recorded order.
 */
#include "bench/FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace bench {

double FrameTimes::percentile(double p) const {
    if (samples_.empty()) return 0;
    std::vector<double> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    // With 60 samples p = 99 gives 59.4, so rank 60 and index 59; p = 0 is raised to rank 1.
    const double rank = std::ceil(p / 100.0 * double(sorted.size()));
    const size_t index = size_t(std::clamp(rank, 1.0, double(sorted.size()))) - 1;
    return sorted[index];
}

double FrameTimes::mean() const {
    if (samples_.empty()) return 0;
    return std::accumulate(samples_.begin(), samples_.end(), 0.0) / double(samples_.size());
}

}  // namespace bench
