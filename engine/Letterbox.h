// Where the design space lands on a surface or window of any size: scaled uniformly to fit,
// centred, with bars on the sides that do not match the aspect ratio. The one place of this
// arithmetic: the view's touch conversion and every renderer use it.
#pragma once

#include <algorithm>

#include "engine/Geometry.h"

namespace eng {

struct Letterbox {
    Size design = kDesignSize;
    float scale = 1;                 // output pixels per design point
    float offsetX = 0, offsetY = 0;  // top-left corner of the game area in output pixels

    static Letterbox fit(float outputWidth, float outputHeight, Size design = kDesignSize) {
        Letterbox b;
        b.design = design;
        b.scale =
            std::max(std::min(outputWidth / design.width, outputHeight / design.height), 1e-3f);
        b.offsetX = (outputWidth - design.width * b.scale) / 2;
        b.offsetY = (outputHeight - design.height * b.scale) / 2;
        return b;
    }

    // Design points (origin bottom-left, y up) to output pixels (origin top-left, y down), and
    // back.
    Point toOutput(Point p) const {
        return {p.x * scale + offsetX, (design.height - p.y) * scale + offsetY};
    }
    Point toDesign(Point output) const {
        return {(output.x - offsetX) / scale, design.height - (output.y - offsetY) / scale};
    }

    // Output pixels to the surface pixels of a one-pixel-per-point surface (origin top-left),
    // clamped to it so that a finger dragged into a bar stays on the edge of the game.
    Point toSurface(Point output) const {
        float x = (output.x - offsetX) / scale, y = (output.y - offsetY) / scale;
        return {std::clamp(x, 0.0f, design.width), std::clamp(y, 0.0f, design.height)};
    }

    bool containsOutput(Point output) const {
        return output.x >= offsetX && output.x <= offsetX + design.width * scale &&
               output.y >= offsetY && output.y <= offsetY + design.height * scale;
    }
};

}  // namespace eng
