// Content scale: how many pixels of art stand for one design point.
//
// The game is laid out in design points (480 x 320) whatever the surface. Its pictures come at
// 1, 2 and 4 pixels per point, with the same names and layout: "Coffee.png" at 4x is the 1x sheet
// drawn four times as large, so every sheet rectangle in points cuts the same sprite at every
// scale. A texture reports its size in points (its pixels divided by the scale it was loaded at),
// so nothing above the texture cache and the renderer sees the scale at all.
#pragma once

#include <string>

namespace eng {

// The scales pictures come in, smallest first.
constexpr int kContentScales[] = {1, 2, 4};
constexpr int kMaxContentScale = 4;
constexpr bool isContentScale(int scale) {
    return scale == 1 || scale == 2 || scale == 4;
}

// The content scale for a surface showing `pixelsPerPoint` output pixels per design point: the
// smallest of 1, 2, 4 at least as large, and 4 for anything larger. Not a number or not positive
// gives 1.
int pickContentScale(float pixelsPerPoint);
// The same for a surface of widthPx x heightPx pixels, into which the 480 x 320 design area is
// fitted whole (letterboxed): exact in whole pixels.
int pickContentScale(int widthPx, int heightPx);

// The content scale the texture cache of the current engine context loads new textures at
// (1 until set). Textures already loaded keep theirs; both report their sizes in points.
int contentScale();
// Sets it; anything but 1, 2 or 4 is refused (returns false and changes nothing).
bool setContentScale(int scale);
// Picks the scale for a surface of widthPx x heightPx pixels and sets it: what a platform calls
// when its drawing surface is made, before the first texture is loaded. Returns the scale.
int useContentScaleFor(int widthPx, int heightPx);

// The folder of the pictures at `scale` inside the asset folder: "images/" at 1,
// "images@2x/", "images@4x/".
std::string imageFolder(int scale);

}  // namespace eng
