// The monkey's own random numbers (splitmix64), so that its choices never touch the game's
// lrand48 sequence and a seed means the same events on every machine.
#pragma once

#include <cstdint>

namespace monkey {

class MonkeyRandom {
  public:
    explicit MonkeyRandom(uint64_t seed) : state_(seed) {}

    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // lo..hi, both included.
    int between(int lo, int hi) { return lo + int(next() % uint64_t(hi - lo + 1)); }
    // True with probability percent / 100.
    bool chance(int percent) { return int(next() % 100) < percent; }

    // The seed of session `index` of a run with `seed`: a positive number that fits the runner's
    // --seed and srand48.
    static long sessionSeed(long seed, long index) {
        MonkeyRandom mix(uint64_t(seed) * 0x100000001B3ull ^ uint64_t(index));
        return long(mix.next() & 0x7FFFFFFF);
    }

  private:
    uint64_t state_;
};

}  // namespace monkey
