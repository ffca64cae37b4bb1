/*
 * Logs audio calls as events instead of playing them, each stamped by record() with the scene
 * manager's frame number. playing_ links the ids handed out by playEffect() to their files so that
 * stopEffect() can name what it stops, and music_ does the same for the music controls.
 */
#include "platform/headless/AudioRecorder.h"

#include "engine/SceneManager.h"

namespace headless {

void AudioRecorder::record(const char* op, const std::string& name, bool loop, unsigned id) {
    events_.push_back({eng::SceneManager::get().frame(), op, name, loop, id});
}

void AudioRecorder::preloadEffect(const std::string& file) {
    record("preload", file, false, 0);
}

unsigned AudioRecorder::playEffect(const std::string& file, bool loop) {
    unsigned id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;  // ids stay non-zero even after wrapping
    playing_[id] = file;
    record("play", file, loop, id);
    return id;
}

void AudioRecorder::stopEffect(unsigned id) {
    auto it = playing_.find(id);
    // Copied because the erase below destroys the stored string. Stopping the same id twice
    // records two events, the second without a name.
    std::string file = it != playing_.end() ? it->second : std::string();
    if (it != playing_.end()) playing_.erase(it);
    record("stop", file, false, id);
}

void AudioRecorder::playBackgroundMusic(const std::string& file, bool loop) {
    music_ = file;
    record("music", file, loop, 0);
}

void AudioRecorder::stopBackgroundMusic() {
    // music_ is kept, so a pause or resume after the stop still names the last file.
    record("stopMusic", music_, false, 0);
}

void AudioRecorder::pauseBackgroundMusic() {
    record("pauseMusic", music_, false, 0);
}

void AudioRecorder::resumeBackgroundMusic() {
    record("resumeMusic", music_, false, 0);
}

void AudioRecorder::pauseAllEffects() {
    record("pauseEffects", "", false, 0);
}

void AudioRecorder::resumeAllEffects() {
    record("resumeEffects", "", false, 0);
}

}  // namespace headless
