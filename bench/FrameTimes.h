// Wall-clock durations of single frames, in microseconds, and their order statistics.
#pragma once

#include <chrono>
#include <cstddef>
#include <vector>

namespace bench {

class FrameTimes {
  public:
    using Clock = std::chrono::steady_clock;

    // Runs `f` once and keeps how long it took.
    template <class F>
    void time(F&& f) {
        const Clock::time_point start = Clock::now();
        f();
        add(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    void add(double us) { samples_.push_back(us); }
    size_t size() const { return samples_.size(); }
    // The p-th percentile (0 to 100) by the nearest rank; 0 without samples.
    double percentile(double p) const;
    double median() const { return percentile(50); }
    double max() const { return percentile(100); }
    double mean() const;

  private:
    std::vector<double> samples_;
};

// Seconds of wall time since `start`.
inline double secondsSince(FrameTimes::Clock::time_point start) {
    return std::chrono::duration<double>(FrameTimes::Clock::now() - start).count();
}

}  // namespace bench
