// Sound through SDL_mixer on the dummy audio driver: instance ids, files SDL_mixer cannot read,
// the FFmpeg path for .m4a, and the silent modes.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/FileLocator.h"
#include "platform/headless/AudioRecorder.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SoundDecoder.h"

namespace {

namespace fs = std::filesystem;

// Half a second of a 440 Hz tone as a WAV file.
void writeTone(const std::string& path) {
    // Interleaved stereo: each time step adds one sample for the left and one for the right
    // channel.
    std::vector<int16_t> samples;
    for (int i = 0; i < sdl::SoundDecoder::kRate / 2; ++i) {
        // The phase advances by 440 turns per kRate steps, so the half second holds 220 full
        // waves. The peak of 8000 is well inside the 16-bit range.
        auto v =
            static_cast<int16_t>(8000 * std::sin(i * 2 * M_PI * 440 / sdl::SoundDecoder::kRate));
        samples.push_back(v);
        samples.push_back(v);
    }
    auto wav = sdl::SoundDecoder::wavImage(samples, sdl::SoundDecoder::kRate, 2);
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before a test opens it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), std::streamsize(wav.size()));
}

// Gives each test its own asset folder with one playable and one unreadable sound, and points the
// global file locator at it.
class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/coffeeshop-audio-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        fs::create_directories(dir_ + "/sounds");
        writeTone(dir_ + "/sounds/tone.wav");
        // Exists but cannot be decoded, which is a different failure from missing.mp3, a name that
        // is never created.
        std::ofstream(dir_ + "/sounds/broken.mp3") << "this is not a sound";
        eng::FileLocator::get().setAssetRoot(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        // The overload with an error code does not throw, so a failed clean-up does not fail a
        // test.
        fs::remove_all(dir_, ec);
    }
    std::string dir_;
};

TEST_F(AudioTest, StoppingAnEffectStopsOnlyThatInstance) {
    sdl::SdlAudio audio(false);
    if (!audio.audible()) GTEST_SKIP() << "no audio driver here";
    // Looped, because a half-second tone could otherwise end between two checks and lose its
    // channel by itself.
    unsigned a = audio.playEffect("tone.wav", true);
    unsigned b = audio.playEffect("tone.wav", true);
    ASSERT_NE(a, 0u);
    ASSERT_NE(a, b);
    ASSERT_GE(audio.channelOf(a), 0);
    ASSERT_GE(audio.channelOf(b), 0);
    EXPECT_NE(audio.channelOf(a), audio.channelOf(b));
    audio.stopEffect(a);
    // -1 means that the id has no channel any more, whereas 0 is a valid channel number.
    EXPECT_EQ(audio.channelOf(a), -1);
    EXPECT_GE(audio.channelOf(b), 0);
    audio.stopEffect(a);  // again, and an id never handed out: harmless
    audio.stopEffect(9999);
    EXPECT_GE(audio.channelOf(b), 0);
}

TEST_F(AudioTest, PausingAllEffectsHoldsEveryPlayingOneUntilTheyResume) {
    sdl::SdlAudio audio(false);
    if (!audio.audible()) GTEST_SKIP() << "no audio driver here";
    const unsigned a = audio.playEffect("tone.wav", true);
    const unsigned b = audio.playEffect("tone.wav", true);
    ASSERT_GE(audio.channelOf(a), 0);
    ASSERT_GE(audio.channelOf(b), 0);
    // SDL_mixer marks a paused channel with the tick count of the pause: a pause in the very first
    // millisecond after the audio started would not count as one.
    SDL_Delay(5);
    audio.pauseAllEffects();
    // A held effect keeps its channel, so its id can still be looked up here and stopped further
    // down.
    EXPECT_EQ(Mix_Paused(audio.channelOf(a)), 1);
    EXPECT_EQ(Mix_Paused(audio.channelOf(b)), 1);
    audio.resumeAllEffects();
    EXPECT_EQ(Mix_Paused(audio.channelOf(a)), 0);
    EXPECT_EQ(Mix_Paused(audio.channelOf(b)), 0);
    // Held, an effect can still be stopped by its id.
    audio.pauseAllEffects();
    audio.stopEffect(a);
    EXPECT_EQ(audio.channelOf(a), -1);
    // Stopping one held effect must not take the other with it: b still has its channel after the
    // resume.
    audio.resumeAllEffects();
    EXPECT_GE(audio.channelOf(b), 0);
}

TEST_F(AudioTest, AFinishedInstanceCannotStopTheNextOneOnItsChannel) {
    sdl::SdlAudio audio(false);
    if (!audio.audible()) GTEST_SKIP() << "no audio driver here";
    unsigned first = audio.playEffect("tone.wav", false);
    int channel = audio.channelOf(first);
    ASSERT_GE(channel, 0);
    // The channel is freed behind the id's back, without stopEffect, so the first id is now stale.
    Mix_HaltChannel(channel);  // as if it had played to its end
    unsigned second = audio.playEffect("tone.wav", true);
    // The premise of the test: only if both ids have used the same channel can a stop by the stale
    // id hit the wrong sound.
    ASSERT_EQ(audio.channelOf(second), channel) << "the freed channel is taken first";
    audio.stopEffect(first);
    EXPECT_EQ(audio.channelOf(second), channel);
}

TEST_F(AudioTest, UnplayableFilesStaySilentWithOneWarningEach) {
    for (bool muted : {false, true}) {
        sdl::SdlAudio audio(muted);
        // Capturing starts after the audio object is built, so messages from opening the device
        // are not counted.
        testing::internal::CaptureStderr();
        // Braces evaluate their elements from left to right, so ids[3] belongs to the looped
        // broken file.
        unsigned ids[4] = {
            audio.playEffect("missing.mp3", false), audio.playEffect("missing.mp3", false),
            audio.playEffect("broken.mp3", false), audio.playEffect("broken.mp3", true)};
        audio.playBackgroundMusic("missing.mp3", true);
        std::string err = testing::internal::GetCapturedStderr();
        // A sound that cannot play still gets a nonzero id of its own, even when the same file is
        // asked for twice.
        for (unsigned id : ids) EXPECT_NE(id, 0u);
        EXPECT_NE(ids[0], ids[1]);
        if (!audio.audible()) {
            EXPECT_EQ(err, "") << "muted, no file is even opened";
            continue;
        }
        EXPECT_EQ(audio.silentFiles(), (std::set<std::string>{"broken.mp3", "missing.mp3"}));
        auto count = [&](const std::string& what) {
            size_t n = 0;
            // Restarts one character after each hit until nothing is found. The quotes in the
            // searched text keep the name from matching inside a longer one.
            for (size_t at = err.find(what); at != std::string::npos; at = err.find(what, at + 1))
                ++n;
            return n;
        };
        // Three requests name this file, two as an effect and one as music, yet they share a
        // single warning.
        EXPECT_EQ(count("'missing.mp3'"), 1u) << err;
        EXPECT_EQ(count("'broken.mp3'"), 1u) << err;
        EXPECT_EQ(audio.channelOf(ids[3]), -1);
    }
}

TEST_F(AudioTest, TheRecorderSeesEveryCallAndHandsOutTheIds) {
    // Declared before the audio object, which holds a pointer to it, so that it is destroyed after
    // it.
    headless::AudioRecorder log;
    // Muted, so this needs no audio driver; the calls are recorded all the same.
    sdl::SdlAudio audio(true, &log);
    audio.preloadEffect("tone.wav");
    unsigned id = audio.playEffect("tone.wav", false);
    audio.stopEffect(id);
    audio.playBackgroundMusic("tone.wav", true);
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.stopBackgroundMusic();
    std::vector<std::string> ops;
    for (const auto& e : log.events()) ops.push_back(e.op);
    EXPECT_EQ(ops, (std::vector<std::string>{"preload", "play", "stop", "music", "pauseMusic",
                                             "resumeMusic", "pauseEffects", "resumeEffects",
                                             "stopMusic"}));
    // Index 1 is the play, right after the preload. The caller gets the very id that the recorder
    // noted.
    EXPECT_EQ(log.events()[1].id, id);
}

TEST(SoundDecoderTest, DecodesTheAacSplatThatSdlMixerCannotRead) {
    std::string path = std::string(ASSETS_DIR) + "/sounds/ZU_splat.m4a";
    if (!fs::exists(path)) GTEST_SKIP() << "the game's sounds are not generated here";
    std::vector<uint8_t> wav;
    std::string error;
    ASSERT_TRUE(sdl::SoundDecoder::decodeToWav(path, wav, error)) << error;
    ASSERT_GT(wav.size(), 44u + 4410u) << "at least a twentieth of a second";
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    bool sound = false;
    // Starts behind the 44-byte WAV header and joins two bytes, low one first, into a signed
    // sample. The bytes 0xD4 0xFE give 0xFED4, which is -300, loud enough to end the search.
    for (size_t i = 44; i + 1 < wav.size() && !sound; i += 2)
        sound = std::abs(int16_t(wav[i] | wav[i + 1] << 8)) > 100;
    EXPECT_TRUE(sound) << "decoded to silence";
}

TEST(SoundDecoderTest, RefusesASoundLongerThanTheLimit) {
    // A little over the limit at a low rate in mono keeps the file small (0.6 MB) while it
    // decodes to more than five minutes of 44.1 kHz stereo.
    char tmpl[] = "/tmp/coffeeshop-long-sound-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl, path = dir + "/long.m4a";
    const int rate = 1000;
    std::vector<int16_t> samples(size_t(sdl::SoundDecoder::kMaxSeconds + 1) * rate);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t(i % 2 ? 3000 : -3000);
    auto file = sdl::SoundDecoder::wavImage(samples, rate, 1);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    std::vector<uint8_t> wav;
    std::string error;
    EXPECT_FALSE(sdl::SoundDecoder::decodeToWav(path, wav, error));
    EXPECT_NE(error.find("longer than 300 seconds"), std::string::npos) << error;
    EXPECT_TRUE(wav.empty());

    // Through the audio front: one message, and the sound stays silent; as a .wav too, which
    // SDL_mixer would have decoded whole and played.
    std::ofstream(dir + "/long.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    eng::FileLocator::get().setAssetRoot(dir);
    sdl::SdlAudio audio(false);
    for (const std::string name : {"long.m4a", "long.wav"}) {
        testing::internal::CaptureStderr();
        audio.preloadEffect(name);
        audio.playEffect(name, false);
        std::string err = testing::internal::GetCapturedStderr();
        if (audio.audible()) {
            EXPECT_EQ(err, "coffeeshop: sound '" + name +
                               "' stays silent: it plays for longer than 300 seconds\n");
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

// A sound stored at 1 Hz: each packet of 1024 samples resamples to 17 minutes at 44.1 kHz. The
// decoder stops at the limit instead of making a whole packet's samples first (180 MB here; a
// codec of larger frames made hours, gigabytes, before the limit was looked at).
TEST(SoundDecoderTest, StopsAtTheLimitWhateverOnePacketHolds) {
    char tmpl[] = "/tmp/coffeeshop-slow-sound-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl, path = dir + "/slow.m4a";
    std::vector<int16_t> samples(4096);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t(i % 2 ? 3000 : -3000);
    auto file = sdl::SoundDecoder::wavImage(samples, 1, 1);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    // A second of an ordinary sound, decoded first: the decoder's own code and tables are then
    // in memory before the peak is measured.
    const std::string shortPath = dir + "/short.m4a";
    auto shortFile = sdl::SoundDecoder::wavImage(std::vector<int16_t>(8000, 1000), 8000, 1);
    std::ofstream(shortPath, std::ios::binary)
        .write(reinterpret_cast<const char*>(shortFile.data()), std::streamsize(shortFile.size()));
    // In a child of its own, whose peak memory is its own: the limit's five minutes of samples
    // are 53 MB, and the decoder's own buffers some 35 MB more (a whole packet's samples made
    // first, as before, were 1.4 GB).
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::vector<uint8_t> wav;
        std::string error;
        if (!sdl::SoundDecoder::decodeToWav(shortPath, wav, error)) _exit(2);
        wav.clear();
        wav.shrink_to_fit();
        rusage before{}, after{};
        getrusage(RUSAGE_SELF, &before);
        const bool decoded = sdl::SoundDecoder::decodeToWav(path, wav, error);
        getrusage(RUSAGE_SELF, &after);
        const long grownMb = (after.ru_maxrss - before.ru_maxrss) / 1024;
        std::fprintf(stderr, "decoding grew the peak memory by %ld MB: %s\n", grownMb,
                     error.c_str());
        _exit(!decoded && error.find("longer than 300 seconds") != std::string::npos &&
                      grownMb < 150
                  ? 0
                  : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::error_code ec;
    fs::remove_all(dir, ec);
}

TEST(SoundDecoderTest, ReportsFilesItCannotDecode) {
    std::vector<uint8_t> wav;
    std::string error;
    EXPECT_FALSE(sdl::SoundDecoder::decodeToWav("/nonexistent/x.m4a", wav, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
