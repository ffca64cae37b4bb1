// Where the design space lands on a surface or window of any size: scaled uniformly to fit,
// centred, with bars on the sides that do not match the aspect ratio. A surface that reaches
// under a phone's display cutout (a camera notch or hole) names the strips along its edges the
// cutout may cover, its safe insets: the game then fits and centres within the rest, so the bars
// take the cutout. The one place of this arithmetic: the view's touch conversion and every
// renderer use it.
#pragma once

#include <algorithm>

#include "engine/Geometry.h"

namespace eng {

// Strips along the output's edges, in output pixels, that the game area must keep clear of.
struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Insets&) const = default;
};

struct Letterbox {
    Size design = kDesignSize;
    float scale = 1;                 // output pixels per design point
    float offsetX = 0, offsetY = 0;  // top-left corner of the game area in output pixels

    static Letterbox fit(float outputWidth, float outputHeight, Size design = kDesignSize,
                         Insets safe = {}) {
        // Insets are the host's: a negative or non-finite one counts as none, and insets that
        // would leave less than half of the output in either direction are ignored there, as no
        // cutout covers that much; a game squeezed into a sliver would be worse than one under a
        // notch.
        auto clean = [](float inset) { return inset > 0 && inset < 1e9f ? inset : 0.0f; };
        float left = clean(safe.left), right = clean(safe.right);
        float top = clean(safe.top), bottom = clean(safe.bottom);
        if (left + right > outputWidth / 2) left = right = 0;
        if (top + bottom > outputHeight / 2) top = bottom = 0;
        const float areaWidth = outputWidth - left - right;
        const float areaHeight = outputHeight - top - bottom;
        Letterbox b;
        b.design = design;
        b.scale = std::max(std::min(areaWidth / design.width, areaHeight / design.height), 1e-3f);
        b.offsetX = left + (areaWidth - design.width * b.scale) / 2;
        b.offsetY = top + (areaHeight - design.height * b.scale) / 2;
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
