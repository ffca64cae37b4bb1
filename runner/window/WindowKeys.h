// What a key pressed in the window does, apart from the sound keys (M, -, =).
#pragma once

#include <SDL.h>

namespace window {

enum class WindowKey {
    None,        // not one of these: the sound keys may take it
    Quit,        // Ctrl+Q, as closing the window
    Fullscreen,  // F11, Alt+Enter
    Back,        // Escape: the player's Back
    Pause,       // Space, P: a level pauses or resumes
    Held,        // one of the above held down (a repeat): nothing more happens
};

WindowKey windowKeyOf(const SDL_KeyboardEvent& key);

}  // namespace window
