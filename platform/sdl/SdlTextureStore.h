// GPU copies of the engine's textures. Each eng::Texture is uploaded once, on first draw, and again
// when its generation changes (the texture cache reloads everything after the drawing surface was
// re-created). GPU textures whose eng::Texture died are freed by sweep().
#pragma once

#include <SDL.h>

#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/Sprite.h"

namespace sdl {

class SdlTextureStore {
  public:
    explicit SdlTextureStore(SDL_Renderer* renderer);
    ~SdlTextureStore();
    SdlTextureStore(const SdlTextureStore&) = delete;
    SdlTextureStore& operator=(const SdlTextureStore&) = delete;

    // The GPU texture for t, uploading it if needed; nullptr when the image cannot be read (then
    // the quads using it are skipped, with one warning per file).
    SDL_Texture* textureFor(const eng::Texture* t);
    // Frees the GPU textures of engine textures that no longer exist.
    void sweep();

    size_t size() const { return entries_.size(); }
    // Number of image uploads so far (a reload counts again).
    long uploads() const { return uploads_; }

  private:
    struct Entry {
        SDL_Texture* gpu = nullptr;
        unsigned generation = 0;
    };
    void upload(const eng::Texture* t, Entry& e);

    SDL_Renderer* renderer_;
    // Keyed by address; the entry is also stored in the texture's backendHandle so that a new
    // texture born at a dead one's address is never mistaken for it.
    std::unordered_map<const eng::Texture*, std::unique_ptr<Entry>> entries_;
    std::set<std::string> warned_;
    long uploads_ = 0;
};

}  // namespace sdl
