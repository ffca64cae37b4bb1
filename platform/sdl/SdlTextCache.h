// TrueType text rendered by SDL_ttf into textures, cached per (font, pixel size, text, wrap width,
// alignment). Text is rendered white and tinted by vertex colours when drawn, so one texture
// serves every colour and opacity of the same text. Entries unused for a while are freed.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <set>
#include <string>
#include <tuple>

#include "engine/DrawList.h"

namespace sdl {

struct RenderedText {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // pixels
};

class SdlTextCache {
  public:
    explicit SdlTextCache(SDL_Renderer* renderer);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    // `text` in the font mapped to `fontName` at `pixelSize`; wrapped at `wrapWidth` pixels and
    // aligned when wrapWidth > 0, else broken only at newlines. An empty texture for empty text or
    // an unusable font (one warning per font).
    RenderedText render(const std::string& fontName, int pixelSize, const std::string& text,
                        int wrapWidth, eng::TextAlign align);
    // Called once per displayed frame: frees texts not drawn for kKeepFrames frames.
    void endFrame();

    size_t size() const { return texts_.size(); }
    long renders() const { return renders_; }

  private:
    static constexpr long kKeepFrames = 120;
    using Key = std::tuple<std::string, int, std::string, int, int>;
    struct Entry {
        RenderedText rendered;
        long lastUsed = 0;
    };
    TTF_Font* font(const std::string& fontName, int pixelSize);

    SDL_Renderer* renderer_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::map<Key, Entry> texts_;
    std::set<std::string> warned_;
    long frame_ = 0;
    long renders_ = 0;
    bool ttfStarted_ = false;
};

}  // namespace sdl
