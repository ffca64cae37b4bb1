// Where the 480 x 320 design space lands in a window of any size: scaled uniformly to fit, centred,
// with bars on the sides that do not match the aspect ratio.
#pragma once

#include <algorithm>

#include "engine/Geometry.h"

namespace sdl {

struct Letterbox {
    static constexpr float kDesignWidth = 480, kDesignHeight = 320;

    float scale = 1;                 // output pixels per design point
    float offsetX = 0, offsetY = 0;  // top-left corner of the game area in output pixels

    static Letterbox fit(int outputWidth, int outputHeight) {
        Letterbox b;
        b.scale =
            std::max(std::min(outputWidth / kDesignWidth, outputHeight / kDesignHeight), 1e-3f);
        b.offsetX = (outputWidth - kDesignWidth * b.scale) / 2;
        b.offsetY = (outputHeight - kDesignHeight * b.scale) / 2;
        return b;
    }

    // Design points (origin bottom-left, y up) to output pixels (origin top-left, y down).
    eng::Point toOutput(eng::Point design) const {
        return {offsetX + design.x * scale, offsetY + (kDesignHeight - design.y) * scale};
    }

    // Output pixels to the game's 480 x 320 surface pixels (origin top-left), clamped to the
    // surface so that a finger dragged into a bar stays on the edge of the game.
    eng::Point toSurface(eng::Point output) const {
        float x = (output.x - offsetX) / scale, y = (output.y - offsetY) / scale;
        return {std::clamp(x, 0.0f, kDesignWidth), std::clamp(y, 0.0f, kDesignHeight)};
    }

    bool containsOutput(eng::Point output) const {
        return output.x >= offsetX && output.x <= offsetX + kDesignWidth * scale &&
               output.y >= offsetY && output.y <= offsetY + kDesignHeight * scale;
    }
};

}  // namespace sdl
