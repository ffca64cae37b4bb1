/*
 * Tests the backend pointer on each call, so calls made before a backend is installed are dropped,
 * not queued. Besides that pointer the only state here is the counter for ids made without the
 * backend's help.
 */
#include "engine/Audio.h"

namespace eng {

void Audio::preloadEffect(const std::string& file) {
    if (backend_) backend_->preloadEffect(file);
}

unsigned Audio::playEffect(const std::string& file, bool loop) {
    if (backend_) {
        unsigned id = backend_->playEffect(file, loop);
        if (id != 0) return id;
    }
    // Reached with no backend and also when the backend answers 0. The counter starts at 1, so the
    // first ids given out here are 1, 2 and 3.
    return nextId_++;
}

void Audio::stopEffect(unsigned id) {
    if (backend_) backend_->stopEffect(id);
}

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
    if (backend_) backend_->playBackgroundMusic(file, loop);
}

void Audio::stopBackgroundMusic() {
    if (backend_) backend_->stopBackgroundMusic();
}

void Audio::pauseBackgroundMusic() {
    if (backend_) backend_->pauseBackgroundMusic();
}

void Audio::resumeBackgroundMusic() {
    if (backend_) backend_->resumeBackgroundMusic();
}

void Audio::pauseAllEffects() {
    if (backend_) backend_->pauseAllEffects();
}

void Audio::resumeAllEffects() {
    if (backend_) backend_->resumeAllEffects();
}

}  // namespace eng
