// Sound through SDL_mixer: effects by file name, each playing instance on a channel of its own and
// known by a non-zero id, and one looping background music.
//
// Effects are decoded by FFmpeg (SoundDecoder), which stops at a length no game sound reaches;
// SDL_mixer decodes what FFmpeg cannot read, and streams the music, but for what it cannot decode
// (AAC in .m4a, for one), which FFmpeg decodes too. A file that is missing, too long or cannot be
// decoded stays silent, with one warning on standard error per file. Muted,
// or without an audio device, every call is accepted and nothing sounds.
//
// An optional observer (the runner's audio recorder) sees every call first and hands out the ids,
// so the window and a headless run give the game the same ids.
//
// The mix: the music sits below the effects, everything is mixed in floating point, and the
// player's volume and a peak limiter (MixLimiter) come last, so the sum of many sounds at once
// never clips.
#pragma once

#include <SDL_mixer.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "platform/sdl/MixLimiter.h"

namespace sdl {

class SdlAudio : public eng::AudioBackend {
  public:
    // Opens the audio device unless `muted`; without a device warns once and stays silent.
    explicit SdlAudio(bool muted, eng::AudioBackend* observer = nullptr);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // The level of each kind of sound in the mix, of SDL_mixer's 128.
    static constexpr int kEffectsVolume = 96;
    static constexpr int kMusicVolume = 48;

    // True when sound really reaches a device.
    bool audible() const { return open_; }
    // The player's volume (0 to 1, as a gain) and mute; they take effect within a few
    // milliseconds, gliding so that a change does not click.
    void setVolume(float gain);
    void setMuted(bool muted);

    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop) override;
    void stopEffect(unsigned id) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;

    // For tests: the channel an id plays on, or -1 when it is not playing.
    int channelOf(unsigned id) const;
    // Files that were reported as missing or undecodable.
    const std::set<std::string>& silentFiles() const { return warned_; }

  private:
    Mix_Chunk* chunk(const std::string& file);
    void warnOnce(const std::string& file, const std::string& why);
    void freeMusic();
    void applyGain();
    static void postMix(void* self, Uint8* stream, int length);

    eng::AudioBackend* observer_;
    bool open_ = false;
    bool startedSdlAudio_ = false;
    unsigned nextId_ = 1;
    std::map<std::string, Mix_Chunk*> chunks_;  // nullptr: known to be silent
    std::map<unsigned, int> channelOfId_;
    std::vector<unsigned> idOnChannel_;  // which instance a channel plays (0: none)
    Mix_Music* music_ = nullptr;
    std::string musicFile_;
    std::vector<uint8_t> musicData_;  // decoded music must outlive its Mix_Music
    std::set<std::string> warned_;
    float volume_ = 1;
    bool muted_ = false;
    std::atomic<float> gain_{1.0f};        // read by the audio thread
    std::unique_ptr<MixLimiter> limiter_;  // only touched by the audio thread once open
};

}  // namespace sdl
