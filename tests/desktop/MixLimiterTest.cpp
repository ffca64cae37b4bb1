// The last stage of the window's mix: quiet sound passes untouched, any pile-up of sounds stays
// below full scale, and the player's volume scales everything without a jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/sdl/MixLimiter.h"

namespace {

using sdl::MixLimiter;

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// Stereo frames of `seconds` from `signal(frame, channel)`.
std::vector<float> stereo(double seconds, const std::function<float(int, int)>& signal) {
    // A fraction of a frame is cut off, so 0.5 s gives 22050 frames and 44100 floats, left and
    // right taking turns.
    int frames = int(seconds * kRate);
    std::vector<float> out(std::size_t(frames) * 2);
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < 2; ++c) out[std::size_t(f) * 2 + c] = signal(f, c);
    return out;
}

float sine(int frame, double hz, double amplitude) {
    return float(amplitude * std::sin(2 * kPi * hz * frame / kRate));
}

// Runs the limiter over `in` in blocks of `block` frames, as the audio callback would.
std::vector<float> limited(std::vector<float> in, float gain = 1, int block = 1024) {
    // One limiter serves the whole signal, so its state carries over from block to block. The
    // output has the input's length and is not shifted back, so it lags the input by the limiter's
    // delay.
    MixLimiter limiter(kRate, 2);
    int frames = int(in.size() / 2);
    // The last block may be shorter: 22050 frames in blocks of 1024 make 21 full blocks and one of
    // 546.
    for (int at = 0; at < frames; at += block)
        limiter.process(in.data() + std::size_t(at) * 2, std::min(block, frames - at), gain);
    return in;
}

// `from` counts floats, not frames, which is why callers multiply a frame number by 2.
float peak(const std::vector<float>& v, std::size_t from = 0) {
    float p = 0;
    for (std::size_t i = from; i < v.size(); ++i) p = std::max(p, std::fabs(v[i]));
    return p;
}

TEST(MixLimiterTest, QuietSoundPassesUnchangedBehindTheLookahead) {
    auto in = stereo(0.5, [](int f, int c) { return sine(f, c ? 550 : 440, 0.6); });
    // Blocks of 333 frames do not divide 22050 evenly, so a seam between blocks would show up as a
    // changed sample.
    auto out = limited(in, 1, 333);
    const int d = MixLimiter::delay();
    // The delay is in frames, hence d * 2 floats. The bound keeps the shifted index inside the
    // buffer, and the first d * 2 outputs have no input to be compared with.
    for (std::size_t i = 0; i + d * 2 < in.size(); ++i)
        ASSERT_NEAR(out[i + d * 2], in[i], 1e-6) << "sample " << i;
}

TEST(MixLimiterTest, NoPileUpOfSoundsGoesAboveTheCeiling) {
    struct Case {
        const char* name;
        std::function<float(int, int)> signal;
    };
    const Case cases[] = {
        {"eight loud sines at once",
         [](int f, int) {
             float s = 0;
             // Eight sines of 0.7 can add up to at most 5.6.
             for (int k = 1; k <= 8; ++k) s += sine(f, 110.0 * k + 3, 0.7);
             return s;
         }},
        {"a sudden full-scale square wave three times too loud",
         [](int f, int) { return f < kRate / 10 ? 0.0f : ((f / 50) % 2 ? 3.0f : -3.0f); }},
        {"single-sample spikes over silence",
         [](int f, int c) { return f % 4000 == 17 && c == 0 ? 12.0f : 0.0f; }},
        {"music with effects landing on it",
         [](int f, int c) {
             float music = sine(f, 220, 0.5);
             // The hit sounds for 2205 frames (50 ms) out of every 6615, so the limiter meets its
             // start and end again and again. Music and hit together reach at most 1.7.
             float hit = (f / 2205) % 3 == 0 ? sine(f, 1200 + 100 * c, 1.2) : 0.0f;
             return music + hit;
         }},
    };
    for (const Case& c : cases) {
        auto out = limited(stereo(1.0, c.signal));
        EXPECT_LE(peak(out), MixLimiter::kCeiling) << c.name;
        // A limiter that muted everything would pass the ceiling check alone, so the output must
        // also reach half the ceiling.
        EXPECT_GT(peak(out), 0.5f * MixLimiter::kCeiling) << c.name << ": limited to silence";
    }
}

TEST(MixLimiterTest, ALoudMomentDoesNotSilenceWhatComesLongAfterIt) {
    // A burst, then quiet music: half a second later the music is back at its own level.
    auto out = limited(stereo(1.0, [](int f, int) {
        // The burst is a square wave of 4.0 during the first 0.1 s. The check starts at 0.6 s,
        // when the gain must have recovered.
        return (f < kRate / 10 ? 4.0f * ((f / 30) % 2 ? 1 : -1) : 0.0f) + sine(f, 330, 0.3);
    }));
    EXPECT_NEAR(peak(out, std::size_t(kRate * 0.6) * 2), 0.3f, 0.01f);
}

TEST(MixLimiterTest, ThePlayersVolumeScalesTheMixAndGlidesToANewValue) {
    auto in = stereo(0.5, [](int f, int) { return sine(f, 440, 0.8); });
    // The first 0.2 s are skipped to let the volume settle. After that 0.8 * 0.25 gives a peak of
    // 0.2.
    EXPECT_NEAR(peak(limited(in, 0.25f), std::size_t(kRate * 0.2) * 2), 0.2f, 0.005f);
    EXPECT_LT(peak(limited(in, 0.0f), std::size_t(kRate * 0.2) * 2), 1e-6f);

    // From full volume to none: the change takes milliseconds, never a single step.
    MixLimiter limiter(kRate, 2);
    // With a constant signal, a difference between neighbouring frames can only come from the
    // gain.
    std::vector<float> block = stereo(0.2, [](int, int) { return 0.5f; });
    limiter.process(block.data(), int(block.size() / 2), 1.0f);
    std::vector<float> after = stereo(0.2, [](int, int) { return 0.5f; });
    // The same limiter must go on here: a new one would have no full volume to glide down from.
    limiter.process(after.data(), int(after.size() / 2), 0.0f);
    float largestStep = 0;
    // Stepping by 2 compares left samples with left samples. Falling from 0.5 in steps below 0.01
    // takes more than 50 frames, a little over a millisecond.
    for (std::size_t i = 2; i < after.size(); i += 2)
        largestStep = std::max(largestStep, std::fabs(after[i] - after[i - 2]));
    EXPECT_LT(largestStep, 0.01f);
    EXPECT_LT(std::fabs(after.back()), 1e-4f);
}

TEST(MixLimiterTest, BrokenSamplesAndGainsBecomeSilenceNotNoise) {
    auto in = stereo(0.1, [](int f, int) { return f % 3 ? NAN : INFINITY; });
    EXPECT_EQ(peak(limited(in)), 0.0f);
    // A gain that is not a number must end as silence. As with a valid gain, the first 0.2 s are
    // left out for the glide.
    auto out = limited(stereo(0.3, [](int f, int) { return sine(f, 440, 0.5); }), NAN);
    EXPECT_LT(peak(out, std::size_t(kRate * 0.2) * 2), 1e-6f);
}

}  // namespace
