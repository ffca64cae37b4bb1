// The checks a font file passes before stb_truetype sees it. stb_truetype trusts every count and
// offset it reads from the file, so a cut or damaged font would make it read far outside the
// font's bytes. Every table and offset that the label functions (Font, rasterize) make it read is
// checked here against the font's size: the table directory, head, hhea, maxp, hmtx, the Unicode
// character map it picks, loca and every glyph outline in glyf (compound glyphs without cycles),
// and the kerning it uses (GPOS when present, else kern). U+FFFF, which fonts often map to nowhere,
// is never looked up (Font::glyph).
#pragma once

#include <cstddef>
#include <string>

namespace text {

// Empty when the font is safe to hand to stb_truetype; otherwise why it is not ("the head table
// lies past the end of the file").
std::string checkFont(const unsigned char* data, size_t size);

}  // namespace text
