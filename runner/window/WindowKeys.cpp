/*
 * Sorts a key press into one of the window's actions by its symbol and its Ctrl and Alt state;
 * Shift and the lock keys make no difference.
 */
#include "runner/window/WindowKeys.h"

namespace window {

WindowKey windowKeyOf(const SDL_KeyboardEvent& key) {
    const SDL_Keycode sym = key.keysym.sym;
    const bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0, alt = (key.keysym.mod & KMOD_ALT) != 0;
    WindowKey what = WindowKey::None;
    // Apart from F11, a match needs the other modifier to be up: Ctrl+Alt+Q and Alt+Space both
    // give None.
    if (ctrl && !alt && sym == SDLK_q)
        what = WindowKey::Quit;
    else if (sym == SDLK_F11 || (alt && !ctrl && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER)))
        what = WindowKey::Fullscreen;
    else if (!ctrl && !alt && sym == SDLK_ESCAPE)
        what = WindowKey::Back;
    else if (!ctrl && !alt && (sym == SDLK_SPACE || sym == SDLK_p))
        what = WindowKey::Pause;
    // Holding a key down is one press; quitting needs none.
    if (what != WindowKey::None && what != WindowKey::Quit && key.repeat) return WindowKey::Held;
    return what;
}

}  // namespace window
