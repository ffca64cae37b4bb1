// The last stage of the window's sound: the player's volume, then a look-ahead peak limiter that
// keeps the mix below full scale however many sounds play at once, so it never clips.
//
// The gain that a peak needs is reached gradually over the look-ahead before the peak leaves the
// delay line, and let go slowly after it, so loud moments get quieter instead of distorted.
#pragma once

#include <vector>

namespace sdl {

class MixLimiter {
  public:
    // The highest sample value that leaves the limiter: -1 dBFS.
    static constexpr float kCeiling = 0.891f;
    static constexpr int kLookahead = 64;  // frames (1.5 ms at 44100 Hz)

    MixLimiter(int rate, int channels);

    // Interleaved float frames, in place. The output is the input delayed by kLookahead - 1
    // frames, scaled by the player's `gain` (glided to over about 10 ms, so a change does not
    // click) and by the limiter's own gain.
    void process(float* samples, int frames, float gain);
    // The delay of the output behind the input, in frames.
    static constexpr int delay() { return kLookahead - 1; }
    int channels() const { return channels_; }

  private:
    int channels_;
    float glide_;    // per-frame step of the player's gain towards its target
    float release_;  // per-frame recovery of the limiter's gain
    float gain_ = 1;
    float released_ = 1;
    int pos_ = 0;
    std::vector<float> delayed_;  // kLookahead frames
    std::vector<float> needed_;   // the gain each delayed frame needs
    std::vector<float> smooth_;   // the released gains of the last kLookahead frames
    double smoothSum_ = kLookahead;
};

}  // namespace sdl
