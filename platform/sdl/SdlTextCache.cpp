/*
 * Turns strings into textures and keeps them for as long as they are being drawn. render() looks
 * up the complete key first, and only on a miss gets a font from font(), draws a surface and
 * uploads it. Both levels remember failures as well as results. frame_ is the clock: render()
 * stamps entries with it, and endFrame() advances it and destroys what has gone unused.
 */
#include "platform/sdl/SdlTextCache.h"

#include <algorithm>
#include <cstdio>

#include "engine/Platform.h"

namespace sdl {

SdlTextCache::SdlTextCache(SDL_Renderer* renderer) : renderer_(renderer) {
    // If this fails, font() opens nothing and texts come back without a texture.
    ttfStarted_ = TTF_Init() == 0;
    if (!ttfStarted_) std::fprintf(stderr, "coffeeshop: no text drawing: %s\n", TTF_GetError());
}

// Fonts are closed before the library shuts down. The renderer is not owned here and must still
// exist when the textures are destroyed.
SdlTextCache::~SdlTextCache() {
    for (auto& [key, e] : texts_)
        if (e.rendered.texture) SDL_DestroyTexture(e.rendered.texture);
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ttfStarted_) TTF_Quit();
}

// Each pair of name and size has its own open font. A failure is stored as nullptr and not tried
// again; the warning goes by name, so further sizes of the same font fail quietly.
TTF_Font* SdlTextCache::font(const std::string& fontName, int pixelSize) {
    auto key = std::make_pair(fontName, pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = nullptr;
    auto file = eng::FileLocator::get().fontFile(fontName);
    // Sizes are in points at 72 dpi, which is one pixel per point: the same measure as the
    // metrics backend uses for label sizes.
    if (file && ttfStarted_) f = TTF_OpenFont(file->c_str(), pixelSize);
    if (!f && warned_.insert(fontName).second)
        std::fprintf(stderr, "coffeeshop: cannot open the font '%s'%s%s: %s\n", fontName.c_str(),
                     file ? " at " : "", file ? file->c_str() : "",
                     file ? TTF_GetError() : "not in fonts/fontmap.txt");
    fonts_[key] = f;
    return f;
}

RenderedText SdlTextCache::render(const std::string& fontName, int pixelSize,
                                  const std::string& text, int wrapWidth, eng::TextAlign align) {
    if (text.empty() || pixelSize <= 0) return {};
    Key key{fontName, pixelSize, text, wrapWidth, static_cast<int>(align)};
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        // Renewing the stamp on a hit is what keeps a text in regular use from being freed.
        it->second.lastUsed = frame_;
        return it->second.rendered;
    }
    Entry e;
    e.lastUsed = frame_;
    if (TTF_Font* f = font(fontName, pixelSize)) {
        // Alignment is a setting of the shared font object, so it is set before each rendering, or
        // the previous text's choice would apply.
        TTF_SetFontWrappedAlign(f, align == eng::TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                   : align == eng::TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                    : TTF_WRAPPED_ALIGN_CENTER);
        SDL_Color white{255, 255, 255, 255};
        // Wrap length 0 breaks lines only at newlines.
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(
            f, text.c_str(), white, static_cast<Uint32>(std::max(wrapWidth, 0)));
        ++renders_;
        if (s) {
            e.rendered.texture = SDL_CreateTextureFromSurface(renderer_, s);
            e.rendered.width = s->w;
            e.rendered.height = s->h;
            SDL_FreeSurface(s);
            if (e.rendered.texture)
                SDL_SetTextureBlendMode(e.rendered.texture, SDL_BLENDMODE_BLEND);
        }
    }
    // A failed rendering is stored too, so it is not repeated in each frame. The caller gets a
    // copy of the entry, but the texture still belongs to the cache and must not be destroyed or
    // kept across endFrame().
    texts_.emplace(key, e);
    return e.rendered;
}

void SdlTextCache::endFrame() {
    ++frame_;
    for (auto it = texts_.begin(); it != texts_.end();) {
        // A text last drawn in frame 10 is freed when the clock reaches 131, at the end of its
        // 120th frame without use.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.rendered.texture) SDL_DestroyTexture(it->second.rendered.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace sdl
