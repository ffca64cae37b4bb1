// The browser's sound: every call goes to the page's Web Audio player (web/library.js), which
// decodes MP3, OGG and M4A itself, and is recorded as the headless recorder records it, so the
// page's snapshot lists the sounds exactly as the runner's does.
#pragma once

#include "platform/headless/AudioRecorder.h"

namespace web {

class WebAudio : public headless::AudioRecorder {
  public:
    // The file the page's player reads (in the page's packed file system) for a sound's bare
    // name ("Bump.mp3"), or empty when there is no such asset.
    static std::string assetPath(const std::string& file);

    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop) override;
    void stopEffect(unsigned id) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;

    // Every playing effect, on going to the background and back.
    void pauseAllEffects() override;
    void resumeAllEffects() override;
};

}  // namespace web
