// TrueType fonts through stb_truetype, for both label metrics and label rasters, so that a label
// measures the same in every build: headless, in the window, on a device and in a browser.
//
// Sizes are in pixels per em, which for labels is one pixel per point (72 dpi): a label of size 20
// at design scale is laid out at 20 pixels, and drawn at 20 times the output's pixels per point.
#pragma once

#include <stb_truetype.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Geometry.h"

namespace text {

// Decodes UTF-8 into code points; a malformed sequence reads as U+FFFD and decoding goes on at the
// next byte.
std::u32string decodeUtf8(const std::string& text);

// One font file held in memory, with the advances and kerning it was asked for kept (in font
// units, so they serve every size).
class Font {
  public:
    // nullptr with the reason in `error` when the bytes are not a usable TrueType font.
    static std::unique_ptr<Font> fromBytes(std::string bytes, std::string& error);
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Font units to pixels at `size` pixels per em.
    float scaleFor(float size) const;
    // Whole pixels from the top of a line to its baseline, and the line's height, at `size`.
    int ascentPx(float size) const;
    int lineHeightPx(float size) const;
    // The glyph that draws a character: 0, the missing glyph, for one the font lacks.
    int glyph(char32_t c) const;
    // Advance of a character and kerning of a pair, in font units.
    float advance(char32_t c);
    float kerning(char32_t left, char32_t right);
    const stbtt_fontinfo& info() const { return info_; }

  private:
    Font() = default;
    std::string bytes_;  // stb_truetype reads the font from here for its whole life
    stbtt_fontinfo info_{};
    int ascent_ = 0, descent_ = 0;  // font units, descent negative
    bool hasKerning_ = false;
    std::unordered_map<char32_t, float> advances_;
    std::map<std::pair<char32_t, char32_t>, float> kerning_;
};

// The game's fonts by name ("Marker Felt"), found through the font map of the assets and loaded
// once through the asset reader. With `reportProblems`, a font that cannot be loaded is reported
// once on standard error (the renderer does; the metrics fall back to an estimate quietly).
class FontLibrary {
  public:
    explicit FontLibrary(bool reportProblems = false) : report_(reportProblems) {}
    // nullptr when the font name maps to no usable file.
    Font* font(const std::string& fontName);

  private:
    // (asset root, font name) -> asset path of its file, for names that were found.
    std::map<std::pair<std::string, std::string>, std::string> files_;
    // (asset root, asset path) -> font (nullptr: could not be loaded).
    std::map<std::pair<std::string, std::string>, std::unique_ptr<Font>> fonts_;
    std::set<std::string> warned_;
    bool report_;
};

// A text laid out in lines at one size: glyph positions in pixels from the line's start.
struct LaidGlyph {
    char32_t code = 0;
    float x = 0;
};
struct LaidLine {
    std::vector<LaidGlyph> glyphs;
    float width = 0;  // from the first glyph's start to the last one's advance
};
struct TextLayout {
    std::vector<LaidLine> lines;
    int ascent = 0, lineHeight = 0;  // pixels
    float widest() const;
};

// Breaks lines at newlines and, with `wrapWidth` > 0, at spaces so that each line fits in
// wrapWidth pixels (a word wider than that is broken between characters). In time linear in the
// text; with `maxLines`, it stops where a line past that would begin.
TextLayout layOut(Font& font, float size, const std::u32string& text, float wrapWidth,
                  size_t maxLines = SIZE_MAX);

// The size of one label, in points: width is the widest line rounded up to whole points, height
// the line height times the number of lines.
eng::Size measure(Font& font, float size, const std::string& text);

// A label drawn white into an 8-bit coverage raster (rows top first).
struct Raster {
    int width = 0, height = 0;
    std::vector<unsigned char> coverage;
};
// The text at `size` pixels per em. With `wrapWidth` > 0 the raster is that wide and the lines are
// wrapped and aligned inside it; otherwise it is as wide as the widest line and lines (at
// newlines) are aligned in it. No side exceeds eng::kMaxImageSide, what a texture can hold: the
// lines below are not laid out at all, and longer lines are cut.
Raster rasterize(Font& font, float size, const std::string& text, int wrapWidth,
                 eng::TextAlign align);

}  // namespace text
