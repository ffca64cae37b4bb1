// Turns the engine's draw list into pixels with SDL_Renderer, letterboxed into the output.
//
// Consecutive quads of one texture go out as one SDL_RenderGeometry call (so a sprite batch is
// always one call), consecutive colour quads likewise; each text is a call of its own.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/DrawList.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlTextCache.h"
#include "platform/sdl/SdlTextureStore.h"

namespace sdl {

struct FrameStats {
    int geometryCalls = 0;
    int texturedCalls = 0;  // calls with a texture bound: image runs and texts (texture switches)
    int quads = 0, solidQuads = 0, texts = 0;
    int skipped = 0;  // quads whose image could not be read
};

class SdlRenderer {
  public:
    explicit SdlRenderer(SDL_Renderer* renderer);

    // Clears the output, draws the list into the letterboxed game area; does not present.
    void draw(const eng::DrawList& list);
    const FrameStats& stats() const { return stats_; }
    // The fit of the game area to the current output size.
    Letterbox letterbox() const;

    SDL_Renderer* sdlRenderer() const { return renderer_; }
    SdlTextureStore& textures() { return textures_; }
    SdlTextCache& texts() { return texts_; }

  private:
    void addQuad(SDL_Texture* texture, const eng::Point (&out)[4], const float (&u)[4],
                 const float (&v)[4], eng::Color4 c);
    void flush();
    void drawText(const eng::DrawCommand& cmd);

    SDL_Renderer* renderer_;
    // SDL's software renderer draws any two triangles that form an upright rectangle as a plain
    // stretched blit, which loses a turned texture; there, turned quads go out as four triangles.
    bool softwareRenderer_ = false;
    SdlTextureStore textures_;
    SdlTextCache texts_;
    Letterbox box_;
    FrameStats stats_;
    // The run being gathered: quads that share one texture (nullptr: colour quads).
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* runTexture_ = nullptr;
};

}  // namespace sdl
