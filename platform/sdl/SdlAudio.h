// Sound through SDL_mixer: effects by file name, each playing instance on a channel of its own and
// known by a non-zero id, and one looping background music.
//
// Files that SDL_mixer cannot decode (AAC in .m4a, for one) go through FFmpeg. A file that is
// missing or cannot be decoded stays silent, with one warning on standard error per file. Muted,
// or without an audio device, every call is accepted and nothing sounds.
//
// An optional observer (the runner's audio recorder) sees every call first and hands out the ids,
// so the window and a headless run give the game the same ids.
#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Audio.h"

namespace sdl {

class SdlAudio : public eng::AudioBackend {
  public:
    // Opens the audio device unless `muted`; without a device warns once and stays silent.
    explicit SdlAudio(bool muted, eng::AudioBackend* observer = nullptr);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // True when sound really reaches a device.
    bool audible() const { return open_; }

    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop) override;
    void stopEffect(unsigned id) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;

    // For tests: the channel an id plays on, or -1 when it is not playing.
    int channelOf(unsigned id) const;
    // Files that were reported as missing or undecodable.
    const std::set<std::string>& silentFiles() const { return warned_; }

  private:
    Mix_Chunk* chunk(const std::string& file);
    void warnOnce(const std::string& file, const std::string& why);
    void freeMusic();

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
};

}  // namespace sdl
