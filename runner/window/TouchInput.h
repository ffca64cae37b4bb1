// The window's pointer input as the game's touches.
//
// The left mouse button is finger 1. The right button holds finger 2 where it was pressed until
// it is released, so that the left button can add finger 1 beside it (two-finger gestures);
// Ctrl+click pins finger 2 at that point and a second Ctrl+click lifts it, for touchpads. Real
// touch screens give one finger each, numbered from 3. Locations are the game's 480 x 320 surface
// pixels (origin top-left), rounded to 1/8 pixel so that they survive being written into a script
// as design points and read back.
#pragma once

#include <SDL.h>

#include <functional>
#include <map>

#include "engine/Geometry.h"
#include "engine/Letterbox.h"

namespace window {

// From window coordinates (mouse events) and normalized ones (finger events) to the surface.
struct PointerMapping {
    eng::Letterbox box;
    int windowWidth = int(eng::kDesignSize.width), windowHeight = int(eng::kDesignSize.height);
    int outputWidth = windowWidth, outputHeight = windowHeight;

    eng::Point fromWindow(float x, float y) const;
    eng::Point fromNormalized(float nx, float ny) const {
        return fromWindow(nx * windowWidth, ny * windowHeight);
    }
};

class TouchInput {
  public:
    static constexpr int kMouseFinger = 1;
    static constexpr int kSecondFinger = 2;
    static constexpr int kFirstScreenFinger = 3;

    enum class Phase { Down, Move, Up };
    using Sink = std::function<void(Phase, int id, eng::Point surfacePx)>;

    explicit TouchInput(Sink sink) : sink_(std::move(sink)) {}

    // Turns a mouse or finger event into touches; false for any other event.
    bool handle(const SDL_Event& e, const PointerMapping& map);
    // Fingers the game currently holds down.
    int fingersDown() const;

    static eng::Point quantize(eng::Point p);

  private:
    void emit(Phase phase, int id, eng::Point p) { sink_(phase, id, quantize(p)); }

    Sink sink_;
    bool left_ = false;
    bool right_ = false;   // finger 2 held by the right button
    bool pinned_ = false;  // finger 2 pinned by Ctrl+click
    eng::Point second_;    // where finger 2 is held
    std::map<SDL_FingerID, int> screenFingers_;
};

}  // namespace window
