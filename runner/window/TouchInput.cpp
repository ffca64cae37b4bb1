/*
 * Maps SDL mouse and finger events to numbered touches on the game's surface and hands them to the
 * sink. handle() remembers which fingers are down, so a release or motion without a matching press
 * emits nothing. Positions go through PointerMapping, and emit() rounds them before the sink sees
 * them. A mouse or finger event returns true even when it emits no touch.
 */
#include "runner/window/TouchInput.h"

#include <cmath>

namespace window {

// With a window 480 wide drawn 960 pixels wide, x = 100 becomes 200 before the letterbox maps it.
// A window size of zero gives a scale of 1 instead of a division by zero.
eng::Point PointerMapping::fromWindow(float x, float y) const {
    // High-density displays draw more output pixels than window coordinates.
    float sx = windowWidth > 0 ? float(outputWidth) / windowWidth : 1;
    float sy = windowHeight > 0 ? float(outputHeight) / windowHeight : 1;
    return box.toSurface({x * sx, y * sy});
}

eng::Point TouchInput::quantize(eng::Point p) {
    // For example 3.3 is 26.4 eighths, rounded to 26, and so becomes 3.25.
    return {std::round(p.x * 8) / 8, std::round(p.y * 8) / 8};
}

int TouchInput::fingersDown() const {
    // right_ and pinned_ are two ways of holding the same finger 2, so they count once.
    return (left_ ? 1 : 0) + ((right_ || pinned_) ? 1 : 0) +
           static_cast<int>(screenFingers_.size());
}

bool TouchInput::handle(const SDL_Event& e, const PointerMapping& map) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;  // a finger, handled below
            eng::Point p = map.fromWindow(float(e.button.x), float(e.button.y));
            bool ctrl = (SDL_GetModState() & KMOD_CTRL) != 0;
            if (e.button.button == SDL_BUTTON_LEFT && ctrl) {
                if (pinned_) {
                    // Lifted where it was put down, not at this click, because finger 2 gets no
                    // moves in between.
                    emit(Phase::Up, kSecondFinger, second_);
                    pinned_ = false;
                } else if (!right_) {
                    second_ = p;
                    pinned_ = true;
                    emit(Phase::Down, kSecondFinger, p);
                }
            } else if (e.button.button == SDL_BUTTON_LEFT && !left_) {
                left_ = true;
                emit(Phase::Down, kMouseFinger, p);
            } else if (e.button.button == SDL_BUTTON_RIGHT && !right_ && !pinned_) {
                right_ = true;
                second_ = p;
                emit(Phase::Down, kSecondFinger, p);
            }
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            if (left_)
                emit(Phase::Move, kMouseFinger,
                     map.fromWindow(float(e.motion.x), float(e.motion.y)));
            return true;
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            eng::Point p = map.fromWindow(float(e.button.x), float(e.button.y));
            // A Ctrl+click leaves left_ unset, so its release emits nothing and the pin stays.
            if (e.button.button == SDL_BUTTON_LEFT && left_) {
                left_ = false;
                emit(Phase::Up, kMouseFinger, p);
            } else if (e.button.button == SDL_BUTTON_RIGHT && right_) {
                right_ = false;
                emit(Phase::Up, kSecondFinger, second_);
            }
            return true;
        }
        case SDL_FINGERDOWN: {
            // A repeated press would otherwise take a new id and leave the old one down for good.
            if (screenFingers_.count(e.tfinger.fingerId)) return true;
            // Finds the lowest free id. After each clash the map is scanned again from the start,
            // as it is not ordered by these ids: with 3 and 5 in use, the first pass rejects 3 and
            // the second settles on 4.
            int id = kFirstScreenFinger;
            for (bool taken = true; taken;) {
                taken = false;
                for (auto& [finger, used] : screenFingers_)
                    if (used == id) {
                        taken = true;
                        ++id;
                        break;
                    }
            }
            screenFingers_[e.tfinger.fingerId] = id;
            emit(Phase::Down, id, map.fromNormalized(e.tfinger.x, e.tfinger.y));
            return true;
        }
        case SDL_FINGERMOTION: {
            auto it = screenFingers_.find(e.tfinger.fingerId);
            if (it != screenFingers_.end())
                emit(Phase::Move, it->second, map.fromNormalized(e.tfinger.x, e.tfinger.y));
            return true;
        }
        case SDL_FINGERUP: {
            auto it = screenFingers_.find(e.tfinger.fingerId);
            if (it != screenFingers_.end()) {
                int id = it->second;
                // Freed before the touch goes out, so fingersDown() no longer counts this finger
                // while the sink runs.
                screenFingers_.erase(it);
                emit(Phase::Up, id, map.fromNormalized(e.tfinger.x, e.tfinger.y));
            }
            return true;
        }
        default:
            return false;
    }
}

}  // namespace window
