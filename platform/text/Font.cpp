#include "platform/text/Font.h"

#include <algorithm>
#include <cmath>

#include "engine/FileLocator.h"
#include "engine/Platform.h"
#include "engine/Utf8.h"
#include "platform/text/FontCheck.h"

namespace text {

std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    for (size_t at = 0; at < text.size();) out.push_back(eng::utf8::next(text, at));
    return out;
}

std::unique_ptr<Font> Font::fromBytes(std::string bytes, std::string& error) {
    std::unique_ptr<Font> font(new Font);
    font->bytes_ = std::move(bytes);
    const auto* data = reinterpret_cast<const unsigned char*>(font->bytes_.data());
    // stb_truetype trusts the table offsets it reads: every one it will read is checked first.
    error = checkFont(data, font->bytes_.size());
    if (!error.empty()) return nullptr;
    const int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !stbtt_InitFont(&font->info_, data, offset)) {
        error = "not a TrueType font";
        return nullptr;
    }
    int lineGap = 0;
    stbtt_GetFontVMetrics(&font->info_, &font->ascent_, &font->descent_, &lineGap);
    if (font->ascent_ - font->descent_ <= 0) {
        error = "the font has no line height";
        return nullptr;
    }
    font->hasKerning_ = font->info_.kern != 0 || font->info_.gpos != 0;
    return font;
}

int Font::glyph(char32_t c) const {
    // U+FFFF is no character, and fonts' maps often give it a glyph from past their end.
    if (c == 0xFFFF) return 0;
    int index = stbtt_FindGlyphIndex(&info_, int(c));
    // The character map may name glyphs the font does not have: those are its missing glyph.
    if (index < 0 || index >= info_.numGlyphs) index = 0;
    // A no-break space is drawn as a space where the font has none of its own.
    if (index == 0 && (c == U'\u00A0' || c == U'\u202F')) return glyph(U' ');
    return index;
}

float Font::scaleFor(float size) const {
    return stbtt_ScaleForMappingEmToPixels(&info_, size);
}

int Font::ascentPx(float size) const {
    return int(std::ceil(float(ascent_) * scaleFor(size)));
}

// Ascent and descent are each rounded away from the baseline so that the line holds both. Scaled
// values of 18.1 and -4.24 give 19 + 5 = 24 pixels. The font's line gap is not counted.
int Font::lineHeightPx(float size) const {
    return ascentPx(size) - int(std::floor(float(descent_) * scaleFor(size)));
}

float Font::advance(char32_t c) {
    auto [it, added] = advances_.try_emplace(c, 0.0f);
    if (added) {
        int adv = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info_, glyph(c), &adv, &bearing);
        it->second = float(adv);
    }
    return it->second;
}

float Font::kerning(char32_t left, char32_t right) {
    if (!hasKerning_) return 0;
    auto [it, added] = kerning_.try_emplace({left, right}, 0.0f);
    if (added) it->second = float(stbtt_GetGlyphKernAdvance(&info_, glyph(left), glyph(right)));
    return it->second;
}

float TextLayout::widest() const {
    float w = 0;
    for (const LaidLine& line : lines) w = std::max(w, line.width);
    return w;
}

// Fills lines greedily: a word goes on the current line if it ends within the wrap width,
// otherwise it opens the next. With a width of 100 and the pen at 70, a word 40 wide would end at
// 110 and moves down.
TextLayout layOut(Font& font, float size, const std::u32string& text, float wrapWidth,
                  size_t maxLines) {
    TextLayout out;
    out.ascent = font.ascentPx(size);
    out.lineHeight = font.lineHeightPx(size);
    const float scale = font.scaleFor(size);
    // There is a line from the start, so an empty text still measures one line high.
    out.lines.emplace_back();
    // Pen position on the current line, and the last character placed on it (for kerning).
    float pen = 0;
    char32_t previous = 0;
    auto newLine = [&] {
        out.lines.emplace_back();
        pen = 0;
        previous = 0;
    };
    auto place = [&](char32_t c) {
        if (previous) pen += font.kerning(previous, c) * scale;
        out.lines.back().glyphs.push_back({c, pen});
        pen += font.advance(c) * scale;
        out.lines.back().width = pen;
        previous = c;
    };
    // Width of `word` if it were placed now, from the current pen (kerning against the line).
    auto widthFrom = [&](size_t begin, size_t end, char32_t before, float start) {
        float x = start;
        char32_t prev = before;
        for (size_t i = begin; i < end; ++i) {
            if (prev) x += font.kerning(prev, text[i]) * scale;
            x += font.advance(text[i]) * scale;
            prev = text[i];
        }
        return x;
    };

    size_t i = 0;
    // One line past the limit may begin, which is the sign to stop; the resize at the end removes
    // it.
    while (i < text.size() && out.lines.size() <= maxLines) {
        const char32_t c = text[i];
        if (c == U'\n') {
            newLine();
            ++i;
            continue;
        }
        if (wrapWidth <= 0) {
            place(c);
            ++i;
            continue;
        }
        if (c == U' ') {
            // Spaces at the start of a wrapped line are dropped; others wait for the next word.
            if (!out.lines.back().glyphs.empty()) place(c);
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && text[end] != U' ' && text[end] != U'\n') ++end;
        // newLine may reallocate the lines and invalidate this reference, so the trimming comes
        // first and the reference is not used afterwards.
        LaidLine& line = out.lines.back();
        if (!line.glyphs.empty() && widthFrom(i, end, previous, pen) > wrapWidth) {
            // Trailing spaces do not count against the line that ends here.
            while (!line.glyphs.empty() && line.glyphs.back().code == U' ') line.glyphs.pop_back();
            line.width = line.glyphs.empty()
                             ? 0
                             : line.glyphs.back().x + font.advance(line.glyphs.back().code) * scale;
            newLine();
        }
        for (; i < end && out.lines.size() <= maxLines; ++i) {
            // Only a word wider than a whole line meets the edge here: it breaks between
            // characters.
            if (!out.lines.back().glyphs.empty() && widthFrom(i, i + 1, previous, pen) > wrapWidth)
                newLine();
            // The first character of a line is placed without a width check, so the loop advances
            // even when one glyph is wider than the wrap width.
            place(text[i]);
        }
    }
    if (out.lines.size() > maxLines) out.lines.resize(maxLines);
    return out;
}

eng::Size measure(Font& font, float size, const std::string& text) {
    TextLayout layout = layOut(font, size, decodeUtf8(text), 0);
    return {std::ceil(layout.widest()), float(layout.lineHeight) * float(layout.lines.size())};
}

// Pixels on a side above which a glyph is drawn only where it meets the raster.
constexpr int kLargestGlyph = 1024;

Raster rasterize(Font& font, float size, const std::string& text, int wrapWidth,
                 eng::TextAlign align) {
    Raster r;
    const int lineHeight = std::max(1, font.lineHeightPx(size));
    // One line more than fit, for the one the edge cuts.
    const size_t mostLines = size_t(eng::kMaxImageSide / lineHeight) + 1;
    wrapWidth = std::min(wrapWidth, eng::kMaxImageSide);
    TextLayout layout =
        layOut(font, size, decodeUtf8(text), float(std::max(wrapWidth, 0)), mostLines);
    r.width =
        wrapWidth > 0 ? wrapWidth : std::min(int(std::ceil(layout.widest())), eng::kMaxImageSide);
    r.height = std::min(layout.lineHeight * int(layout.lines.size()), eng::kMaxImageSide);
    if (r.width <= 0 || r.height <= 0) return {};
    r.coverage.assign(size_t(r.width) * size_t(r.height), 0);
    const float scale = font.scaleFor(size);
    std::vector<unsigned char> glyph;
    for (size_t n = 0; n < layout.lines.size(); ++n) {
        const LaidLine& line = layout.lines[n];
        const float free = float(r.width) - line.width;
        const float start = align == eng::TextAlign::Left    ? 0
                            : align == eng::TextAlign::Right ? free
                                                             : std::floor(free / 2);
        const int baseline = int(n) * layout.lineHeight + layout.ascent;
        for (const LaidGlyph& g : line.glyphs) {
            const float penX = start + g.x;
            if (penX >= float(r.width)) break;  // the rest of the line is past the edge
            const float whole = std::floor(penX);
            const float shift = penX - whole;
            const int index = font.glyph(g.code);
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetGlyphBitmapBoxSubpixel(&font.info(), index, scale, scale, shift, 0, &x0, &y0,
                                            &x1, &y1);
            const int left = int(whole) + x0, top = baseline + y0;
            // The part of the glyph's box inside the raster. A glyph of an ordinary size is
            // drawn whole; only one larger than any real glyph is drawn just where it shows, so
            // that a damaged font's giant box asks for no giant buffer.
            int cx0 = 0, cy0 = 0, cx1 = x1 - x0, cy1 = y1 - y0;
            if (cx1 > kLargestGlyph || cy1 > kLargestGlyph) {
                cx0 = std::max(0, -left);
                cy0 = std::max(0, -top);
                cx1 = std::min(cx1, r.width - left);
                cy1 = std::min(cy1, r.height - top);
            }
            const int gw = cx1 - cx0, gh = cy1 - cy0;
            if (gw <= 0 || gh <= 0) continue;
            glyph.assign(size_t(gw) * size_t(gh), 0);
            if (cx0 == 0 && cy0 == 0) {
                stbtt_MakeGlyphBitmapSubpixel(&font.info(), glyph.data(), gw, gh, gw, scale, scale,
                                              shift, 0, index);
            } else {
                stbtt_vertex* shape = nullptr;
                const int vertices = stbtt_GetGlyphShape(&font.info(), index, &shape);
                stbtt__bitmap window{gw, gh, gw, glyph.data()};
                stbtt_Rasterize(&window, 0.35f, shape, vertices, scale, scale, shift, 0, x0 + cx0,
                                y0 + cy0, 1, nullptr);
                stbtt_FreeShape(&font.info(), shape);
            }
            // Neighbouring glyphs may overlap: keep the stronger coverage of the two.
            for (int y = 0; y < gh; ++y) {
                const int ry = top + cy0 + y;
                if (ry < 0 || ry >= r.height) continue;
                for (int x = 0; x < gw; ++x) {
                    const int rx = left + cx0 + x;
                    if (rx < 0 || rx >= r.width) continue;
                    unsigned char& dst = r.coverage[size_t(ry) * size_t(r.width) + size_t(rx)];
                    dst = std::max(dst, glyph[size_t(y) * size_t(gw) + size_t(x)]);
                }
            }
        }
    }
    return r;
}

}  // namespace text
