// The audio backend of runs without a window: plays nothing and records every call with the
// frame on which it happened, so tests and snapshots can see what the game asked to hear.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Audio.h"

namespace headless {

struct AudioEvent {
    long frame = 0;
    // preload, play, stop, music, stopMusic, pauseMusic, resumeMusic, pauseEffects, resumeEffects
    std::string op;
    // The effect or music file; for stop, the file of the stopped effect (empty if the id is
    // unknown); for the music controls, the current music file.
    std::string name;
    bool loop = false;
    unsigned id = 0;  // play and stop: the effect instance
};

class AudioRecorder : public eng::AudioBackend {
  public:
    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop) override;
    void stopEffect(unsigned id) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;

    const std::vector<AudioEvent>& events() const { return events_; }
    void clear() { events_.clear(); }

  private:
    void record(const char* op, const std::string& name, bool loop, unsigned id);
    std::vector<AudioEvent> events_;
    std::map<unsigned, std::string> playing_;  // effect id -> file
    std::string music_;
    unsigned nextId_ = 1;
};

}  // namespace headless
