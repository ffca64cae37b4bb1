// The audio engine: sound effects by file name and one looping background music.
// The platform installs a backend (SDL_mixer in the window, a recorder in headless runs).
#pragma once

#include <string>

namespace eng {

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual void preloadEffect(const std::string& file) = 0;
    // Returns a non-zero id for this playing instance.
    virtual unsigned playEffect(const std::string& file, bool loop) = 0;
    // A finished or unknown id is harmless.
    virtual void stopEffect(unsigned id) = 0;
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    // Every effect still playing holds where it is (the app in the background); resuming lets
    // the held ones play on from there.
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
};

// Front for the game: forwards to the installed backend; with none installed every call does
// nothing and playEffect still returns a fresh non-zero id.
class Audio {
  public:
    static Audio& get();
    void setBackend(AudioBackend* backend) { backend_ = backend; }  // not owned
    AudioBackend* backend() const { return backend_; }

    void preloadEffect(const std::string& file);
    unsigned playEffect(const std::string& file, bool loop = false);
    void stopEffect(unsigned id);
    void playBackgroundMusic(const std::string& file, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void pauseAllEffects();
    void resumeAllEffects();

  private:
    AudioBackend* backend_ = nullptr;
    unsigned nextId_ = 1;
};

}  // namespace eng
