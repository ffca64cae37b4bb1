// Where a bot's fingers go. The bots only ever touch the screen, like a player: a sink hands each
// touch to the game, either straight to the engine's dispatcher (tests) or through the native
// touch entries the Android host uses (the runner), which convert surface pixels to design points.
#pragma once

#include "engine/Geometry.h"

namespace autoplay {

class TouchSink {
  public:
    virtual ~TouchSink() = default;
    // Locations are design points (480 x 320, origin bottom-left).
    virtual void began(int id, eng::Point p) = 0;
    virtual void moved(int id, eng::Point p) = 0;
    virtual void ended(int id, eng::Point p) = 0;
};

}  // namespace autoplay
