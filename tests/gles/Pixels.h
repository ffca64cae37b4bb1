// Colours read back from a picture, compared with a tolerance.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace glestest {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

// Each colour channel within `tolerance`.
inline bool near(Rgba a, Rgba b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// Pixel (x, y) of RGBA pixels `width` wide, rows top first.
inline Rgba pixelAt(const std::vector<unsigned char>& rgba, int width, int x, int y) {
    const unsigned char* p = rgba.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
}

inline std::string describe(Rgba c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "rgba(%d, %d, %d, %d)", c.r, c.g, c.b, c.a);
    return buf;
}

}  // namespace glestest
