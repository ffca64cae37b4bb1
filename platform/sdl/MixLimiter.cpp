#include "platform/sdl/MixLimiter.h"

#include <algorithm>
#include <cmath>

namespace sdl {
namespace {

// The per-frame factor of a one-pole glide with time constant `seconds`.
float step(int rate, double seconds) {
    return float(1.0 - std::exp(-1.0 / (seconds * std::max(rate, 1))));
}

}  // namespace

MixLimiter::MixLimiter(int rate, int channels)
    : channels_(std::max(channels, 1)),
      glide_(step(rate, 0.010)),
      release_(step(rate, 0.150)),
      delayed_(std::size_t(kLookahead) * channels_, 0.0f),
      needed_(kLookahead, 1.0f),
      smooth_(kLookahead, 1.0f) {}

void MixLimiter::process(float* samples, int frames, float gain) {
    gain = std::clamp(std::isfinite(gain) ? gain : 0.0f, 0.0f, 1.0f);
    for (int f = 0; f < frames; ++f) {
        float* frame = samples + std::size_t(f) * channels_;
        gain_ += (gain - gain_) * glide_;
        // The new frame goes into the delay line; the gain it needs joins the window.
        float peak = 0;
        float* slot = &delayed_[std::size_t(pos_) * channels_];
        for (int c = 0; c < channels_; ++c) {
            float v = std::isfinite(frame[c]) ? frame[c] * gain_ : 0.0f;
            slot[c] = v;
            peak = std::max(peak, std::fabs(v));
        }
        needed_[pos_] = peak > kCeiling ? kCeiling / peak : 1.0f;
        // The least gain any frame still in the delay line needs, let go slowly once passed.
        float least = *std::min_element(needed_.begin(), needed_.end());
        released_ = std::min(least, released_ + (1.0f - released_) * release_);
        // Averaged over the look-ahead: every value averaged here is at most what the oldest
        // frame needs, so the average is too, and the gain moves without steps.
        smoothSum_ += double(released_) - smooth_[pos_];
        smooth_[pos_] = released_;
        float limit = float(smoothSum_ / kLookahead);
        // Out goes the oldest frame, which the next one overwrites.
        pos_ = (pos_ + 1) % kLookahead;
        const float* oldest = &delayed_[std::size_t(pos_) * channels_];
        for (int c = 0; c < channels_; ++c)
            frame[c] = std::clamp(oldest[c] * limit, -kCeiling, kCeiling);
    }
}

}  // namespace sdl
