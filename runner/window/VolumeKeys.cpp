/*
 * Holds the volume and mute state the player sets from the keyboard, applying a change to the
 * audio and the window title at once and to the disk later. The load method must run before key,
 * which uses the audio and window pointers it stores. A sound key leaves two time stamps behind,
 * which keep and tick compare with the clock, so the session's loop has to go on calling both.
 */
#include "runner/window/VolumeKeys.h"

#include <cstdio>
#include <sstream>

#include "runner/Product.h"

namespace window {

void VolumeKeys::load(const std::string& dataDir, sdl::SdlAudio& audio, SDL_Window* window) {
    audio_ = &audio;
    window_ = window;
    if (!dataDir.empty()) {
        desktopPath_ = dataDir + "/" + DesktopSettings::kFileName;
        std::string warnings;
        desktop_ = DesktopSettings::load(desktopPath_, warnings);
        // The warnings arrive as one text; splitting it puts the program's name before each line.
        std::istringstream lines(warnings);
        for (std::string line; std::getline(lines, line);)
            std::fprintf(stderr, "coffeeshop: %s\n", line.c_str());
    }
    // Without a data folder these are the defaults of DesktopSettings.
    audio_->setVolume(desktop_.gain());
    audio_->setMuted(desktop_.muted);
    showTitle(false);
}

bool VolumeKeys::key(const SDL_KeyboardEvent& key) {
    switch (key.keysym.sym) {
        case SDLK_m:
            // A held M would otherwise flip the sound at each repeat. The volume keys have no such
            // check, so holding one goes on stepping.
            if (key.repeat) return true;
            desktop_.muted = !desktop_.muted;
            break;
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            desktop_.quieter();
            // Stepping the volume in either direction also ends muting.
            desktop_.muted = false;
            break;
        case SDLK_EQUALS:
        case SDLK_PLUS:
        case SDLK_KP_PLUS:
            desktop_.louder();
            desktop_.muted = false;
            break;
        default:
            return false;
    }
    audio_->setVolume(desktop_.gain());
    audio_->setMuted(desktop_.muted);
    showTitle(true);
    if (!audio_->audible() && !deviceNoteGiven_) {
        deviceNoteGiven_ = true;
        std::fprintf(stderr,
                     "coffeeshop: no sound device is open in this run (--mute, or none was "
                     "found); the volume is kept for the next run\n");
    }
    // Kept once the keys have rested for half a second (or at the end): holding a key down
    // writes the file once, not at every repeat.
    desktopChangedAt_ = SDL_GetTicks() | 1;
    return true;
}

void VolumeKeys::keep(bool now) {
    // Zero means no change is waiting, which is why key sets the lowest bit of its stamp: a clock
    // reading of 0 becomes 1.
    if (!desktopChangedAt_) return;
    // A change stamped 1001 is written from 1501 on; the macro still compares correctly when the
    // 32-bit millisecond count wraps.
    if (!now && !SDL_TICKS_PASSED(SDL_GetTicks(), desktopChangedAt_ + 500)) return;
    // Cleared before saving, so a failed write is not tried again until another key changes
    // something.
    desktopChangedAt_ = 0;
    std::string error;
    if (!desktopPath_.empty() && !desktop_.save(desktopPath_, error) && !saveWarningGiven_) {
        saveWarningGiven_ = true;
        std::fprintf(stderr, "coffeeshop: cannot keep the volume in %s: %s\n", desktopPath_.c_str(),
                     error.c_str());
    }
}

void VolumeKeys::tick() {
    if (titleUntil_ && SDL_TICKS_PASSED(SDL_GetTicks(), titleUntil_)) {
        titleUntil_ = 0;
        showTitle(false);
    }
}

void VolumeKeys::showTitle(bool withVolume) {
    std::string title = product::kGameName;
    if (desktop_.muted)
        title += " (sound off)";
    else if (withVolume)
        title += " (volume " + std::to_string(desktop_.volume) + "%)";
    SDL_SetWindowTitle(window_, title.c_str());
    // The volume shows for two seconds after a change; "sound off" stays.
    titleUntil_ = withVolume && !desktop_.muted ? SDL_GetTicks() + 2000 : 0;
}

}  // namespace window
