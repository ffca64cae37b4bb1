/*
 * Measures labels by adding up glyph advances from FreeType, and hands questions about image sizes
 * to the engine's PNG reader. measureText decodes the text, goes from font name to file to face,
 * then works from the values stored for that face at that size; a glyph or pair missing there is
 * asked of FreeType and kept. The caches lean on each other: sized_ is keyed by face pointers that
 * faces_ owns, so a face must not be released before the destructor runs. Without a usable face or
 * size, the result is a plain estimate.
 */
#include "platform/headless/FreeTypeMetrics.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <vector>

namespace headless {
namespace {

// Decodes UTF-8 into code points; a malformed sequence reads as U+FFFD and decoding goes on at
// the next byte.
std::vector<char32_t> decodeUtf8(const std::string& text) {
    std::vector<char32_t> out;
    size_t i = 0;
    while (i < text.size()) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        // The count of leading one bits gives the number of bytes that follow; -1 marks a byte
        // that cannot start a sequence, such as a stray continuation byte.
        int extra = lead < 0x80           ? 0
                    : (lead >> 5) == 0x6  ? 1
                    : (lead >> 4) == 0xE  ? 2
                    : (lead >> 3) == 0x1E ? 3
                                          : -1;
        bool ok = extra >= 0 && i + size_t(extra) < text.size();
        // The mask keeps the payload bits of the lead byte. For C3 A9 it leaves 0x03, and the loop
        // then makes (0x03 << 6) | 0x29 = 0xE9.
        char32_t cp = ok ? char32_t(lead & (0x7F >> extra)) : 0;
        for (int k = 1; ok && k <= extra; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + size_t(k)]);
            ok = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

// The engine's own estimate, for a font that cannot be read.
eng::Size estimate(float fontSize, const std::vector<char32_t>& text) {
    size_t lines = 1, longest = 0, current = 0;
    for (char32_t c : text) {
        if (c == U'\n') {
            ++lines;
            current = 0;
        } else {
            longest = std::max(longest, ++current);
        }
    }
    // Sizes by character count: "ab\nc" at size 10 has a longest line of 2 and 2 lines, which
    // gives 11 by 24.
    return {0.55f * fontSize * float(longest), 1.2f * fontSize * float(lines)};
}

}  // namespace

FreeTypeMetrics::FreeTypeMetrics() {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) == 0) library_ = lib;
}

FreeTypeMetrics::~FreeTypeMetrics() {
    // Faces go before the library, because FT_Done_FreeType also destroys the faces still open in
    // it and would leave these pointers dangling.
    for (auto& [path, face] : faces_)
        if (face) FT_Done_Face(static_cast<FT_Face>(face));
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

std::optional<eng::ImageInfo> FreeTypeMetrics::imageInfo(const std::string& path) {
    return eng::assetPngSize(path);
}

void* FreeTypeMetrics::faceFor(const std::string& path) {
    auto it = faces_.find(path);
    if (it != faces_.end()) return it->second;
    FT_Face face = nullptr;
    if (!library_ || FT_New_Face(static_cast<FT_Library>(library_), path.c_str(), 0, &face) != 0)
        face = nullptr;
    // A failure is stored as nullptr too, so a file that cannot be opened is tried once.
    faces_[path] = face;
    return face;
}

void* FreeTypeMetrics::faceForFont(const std::string& fontName) {
    // The asset root is part of the key, so the same font name is looked up afresh after the root
    // changes.
    const std::pair<std::string, std::string> key{eng::FileLocator::get().assetRoot(), fontName};
    auto it = fontPaths_.find(key);
    if (it == fontPaths_.end()) {
        // A font that is not there yet is looked for again next time.
        std::optional<std::string> path = eng::FileLocator::get().fontFile(fontName);
        if (!path) return nullptr;
        it = fontPaths_.emplace(key, *path).first;
    }
    return faceFor(it->second);
}

FreeTypeMetrics::SizedFace& FreeTypeMetrics::sizedFace(void* face, long size26) {
    auto [it, added] = sized_.try_emplace({face, size26});
    SizedFace& sized = it->second;
    if (added) {
        FT_Face f = static_cast<FT_Face>(face);
        sized.usable = FT_Set_Char_Size(f, 0, size26, 72, 72) == 0;
        // The descender is normally negative, so subtracting it adds the part below the baseline:
        // 960 - (-256) = 1216, or 19 pixels.
        if (sized.usable) sized.lineHeight = f->size->metrics.ascender - f->size->metrics.descender;
    }
    return sized;
}

eng::Size FreeTypeMetrics::measureText(const std::string& fontName, float fontSize,
                                       const std::string& text) {
    std::vector<char32_t> chars = decodeUtf8(text);
    FT_Face face = static_cast<FT_Face>(faceForFont(fontName));
    // FreeType takes sizes in 1/64 point: 12.5 becomes 800. A size that rounds to zero or less
    // goes to the estimate.
    FT_F26Dot6 size26 = static_cast<FT_F26Dot6>(std::lround(fontSize * 64));
    if (!face || size26 <= 0) return estimate(fontSize, chars);
    SizedFace& sized = sizedFace(face, size26);
    if (!sized.usable) return estimate(fontSize, chars);

    // The face holds one size at a time: set it again before asking it anything new.
    bool sizeSet = false;
    auto setSize = [&] {
        if (!sizeSet) FT_Set_Char_Size(face, 0, size26, 72, 72);
        sizeSet = true;
    };
    const bool kerning = FT_HAS_KERNING(face);
    long widest = 0, line = 0;  // 26.6 fixed point
    int lines = 1;
    FT_UInt previous = 0;
    for (char32_t c : chars) {
        if (c == U'\n') {
            widest = std::max(widest, line);
            line = 0;
            previous = 0;
            ++lines;
            continue;
        }
        auto [g, newGlyph] = sized.glyphs.try_emplace(c);
        if (newGlyph) {
            setSize();
            // The entry is already in the map, so a glyph that fails to load stays there with
            // advance 0 and is not tried again.
            g->second.index = FT_Get_Char_Index(face, c);
            if (FT_Load_Glyph(face, g->second.index, FT_LOAD_DEFAULT) == 0)
                g->second.advance = face->glyph->advance.x;
        }
        const FT_UInt glyph = g->second.index;
        // Index 0 means the font has no such glyph; it takes no part in kerning, nor does the
        // first glyph of a line.
        if (kerning && previous && glyph) {
            auto [k, newPair] = sized.kerning.try_emplace({previous, glyph});
            if (newPair) {
                setSize();
                FT_Vector delta{};
                if (FT_Get_Kerning(face, previous, glyph, FT_KERNING_DEFAULT, &delta) == 0)
                    k->second = delta.x;
            }
            line += k->second;
        }
        line += g->second.advance;
        previous = glyph;
    }
    widest = std::max(widest, line);
    // The line height is rounded up before it is multiplied, so every line takes whole points. A
    // width of 1000 / 64 = 15.625 becomes 16; empty text has width 0 and the height of one line.
    return {std::ceil(float(widest) / 64.0f),
            std::ceil(float(sized.lineHeight) / 64.0f) * float(lines)};
}

}  // namespace headless
