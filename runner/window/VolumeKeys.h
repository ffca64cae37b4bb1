// The window's sound keys: M mutes and unmutes, - and = step the volume. What the player chose is
// read from desktop.txt in the data folder at the start and written back after a change; the
// window's title says "(sound off)" while muted, and the volume for a moment after a change.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/sdl/SdlAudio.h"
#include "runner/window/DesktopSettings.h"

namespace window {

class VolumeKeys {
  public:
    // Reads desktop.txt from `dataDir` (none when it is empty: the volume is not kept), sets
    // `audio` to it and shows the title on `window`; both must outlive this.
    void load(const std::string& dataDir, sdl::SdlAudio& audio, SDL_Window* window);
    // Whether `key` is one of the sound keys (M, -, =); it took effect if so.
    bool key(const SDL_KeyboardEvent& key);
    // Writes desktop.txt after a change: `now`, or once the keys have rested.
    void keep(bool now);
    // Takes the volume back out of the title once its moment is over.
    void tick();

  private:
    // The game's name, with "(sound off)" while muted, or the volume for a moment after a change.
    void showTitle(bool withVolume);

    sdl::SdlAudio* audio_ = nullptr;
    SDL_Window* window_ = nullptr;
    DesktopSettings desktop_;
    std::string desktopPath_;      // empty: no data folder, the volume is not kept
    Uint32 desktopChangedAt_ = 0;  // 0: desktop.txt holds what the player chose
    Uint32 titleUntil_ = 0;        // when the volume leaves the title (0: nothing to take back)
    bool deviceNoteGiven_ = false;
    bool saveWarningGiven_ = false;
};

}  // namespace window
