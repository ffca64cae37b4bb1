/*
 * Plays the game's sounds through C functions that the page provides. Each override calls its
 * AudioRecorder base first, so a sound is recorded even if no file is found for it. Calls that
 * carry a file name then look up its path, and effects are known to the page by the id the
 * recorder returned.
 */
#include "web/WebAudio.h"

#include "engine/FileLocator.h"

extern "C" {
// web/library.js
void web_preload_effect(const char* path);
// The page keeps its voices under the game's effect ids.
void web_play_effect(const char* path, int loop, unsigned id);
void web_stop_effect(unsigned id);
void web_pause_all_effects();
void web_resume_all_effects();
void web_play_music(const char* path, int loop);
void web_stop_music();
void web_pause_music();
void web_resume_music();
}

namespace web {

std::string WebAudio::assetPath(const std::string& file) {
    // An unknown name becomes an empty path, which the callers check before handing it to the
    // page.
    return eng::FileLocator::get().find(file).value_or(std::string());
}

void WebAudio::preloadEffect(const std::string& file) {
    AudioRecorder::preloadEffect(file);
    const std::string path = assetPath(file);
    if (!path.empty()) web_preload_effect(path.c_str());
}

unsigned WebAudio::playEffect(const std::string& file, bool loop) {
    const unsigned id = AudioRecorder::playEffect(file, loop);
    const std::string path = assetPath(file);
    // The page skips sounds it cannot play yet (before the first tap unlocks audio); the id is
    // the game's either way.
    if (!path.empty()) web_play_effect(path.c_str(), loop ? 1 : 0, id);
    return id;
}

void WebAudio::stopEffect(unsigned id) {
    AudioRecorder::stopEffect(id);
    // Sent for any id, including one whose file was not found and which the page was therefore
    // never given.
    web_stop_effect(id);
}

void WebAudio::playBackgroundMusic(const std::string& file, bool loop) {
    AudioRecorder::playBackgroundMusic(file, loop);
    const std::string path = assetPath(file);
    // A missing track stops the music, so the previous track does not play on in place of the one
    // asked for.
    if (path.empty()) {
        web_stop_music();
        return;
    }
    web_play_music(path.c_str(), loop ? 1 : 0);
}

void WebAudio::stopBackgroundMusic() {
    AudioRecorder::stopBackgroundMusic();
    web_stop_music();
}

void WebAudio::pauseBackgroundMusic() {
    AudioRecorder::pauseBackgroundMusic();
    web_pause_music();
}

void WebAudio::resumeBackgroundMusic() {
    AudioRecorder::resumeBackgroundMusic();
    web_resume_music();
}

void WebAudio::pauseAllEffects() {
    AudioRecorder::pauseAllEffects();
    web_pause_all_effects();
}

void WebAudio::resumeAllEffects() {
    AudioRecorder::resumeAllEffects();
    web_resume_all_effects();
}

}  // namespace web
