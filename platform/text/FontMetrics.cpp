/*
 * Measures a label with its real font, or from its character and line counts alone when the font
 * is unavailable or the size is not above zero.
 */
#include "platform/text/FontMetrics.h"

#include <algorithm>

namespace text {
namespace {

// The engine's own estimate, for a font that cannot be read.
eng::Size estimate(float fontSize, const std::u32string& text) {
    size_t lines = 1, longest = 0, current = 0;
    for (char32_t c : text) {
        if (c == U'\n') {
            ++lines;
            current = 0;
        } else {
            longest = std::max(longest, ++current);
        }
    }
    return {0.55f * fontSize * float(longest), 1.2f * fontSize * float(lines)};
}

}  // namespace

eng::Size FontMetrics::measureText(const std::string& fontName, float fontSize,
                                   const std::string& text) {
    Font* font = fonts_.font(fontName);
    // Written as a negation so that a NaN size also takes the estimate; `fontSize <= 0` would let
    // it through.
    if (!font || !(fontSize > 0)) return estimate(fontSize, decodeUtf8(text));
    return measure(*font, fontSize, text);
}

}  // namespace text
