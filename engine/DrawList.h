// What one frame draws, in draw order, independent of any graphics library.
// The scene graph fills a DrawList on every visit; a backend (SDL, or nothing in headless runs)
// turns it into pixels. Tests and benchmarks count texture runs on it.
#pragma once

#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace eng {

class Texture;

enum class TextAlign { Left, Center, Right };

struct DrawCommand {
    enum class Kind { Quad, SolidQuad, Text };
    Kind kind = Kind::Quad;
    // Corners in design points: bottom-left, bottom-right, top-right, top-left of the drawn area.
    Point corners[4];
    Color4 color;  // tint and opacity (alpha)
    // Quad: the texture and the sheet rectangle in the texture's points (top-left origin, y down).
    const Texture* texture = nullptr;
    Rect texRect;
    bool flipX = false;
    // Text: rendered by the backend into the quad given by the corners.
    std::string text, fontName;
    float fontSize = 0;
    Size box;  // 0 x 0: one line at its natural size
    // The drawn node's own size in its points (a label: its measured text, or its box), which the
    // corners span.
    Size contentSize;
    TextAlign align = TextAlign::Center;
    // Non-zero for quads that a sprite batch emitted; one batch is one run in the list.
    int batchId = 0;
};

struct DrawList {
    std::vector<DrawCommand> commands;
    void clear() { commands.clear(); }
    // Number of maximal runs of consecutive quad commands drawn from one texture (a picture on an
    // atlas page: the page): the least number of texture switches this draw order allows.
    int textureRuns() const;
};

}  // namespace eng
