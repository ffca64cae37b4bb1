// GPU copies of the engine's textures in an OpenGL ES 2.0 context. Each eng::Texture is uploaded
// once, on first draw (clamp to edge, linear filtering, no mipmaps, so that an image of any size is
// complete in WebGL 1 too), and again when its generation changes (the texture cache reloads
// everything after the drawing surface was re-created). sweep() frees the GPU copies of textures
// that died.
//
// Every call needs the context current. After the context itself was lost (its names are gone
// with it), contextLost() forgets every name without deleting it.
#pragma once

#include <GLES2/gl2.h>

#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/Sprite.h"

namespace gles {

class GlesTextures {
  public:
    GlesTextures() = default;
    ~GlesTextures();
    GlesTextures(const GlesTextures&) = delete;
    GlesTextures& operator=(const GlesTextures&) = delete;

    // The GPU texture for t, uploading it if needed; 0 when the image cannot be decoded (the quads
    // using it are then skipped, with one warning per file).
    GLuint textureFor(const eng::Texture* t);
    void sweep();
    void contextLost();

    size_t size() const { return entries_.size(); }
    // Image uploads so far (a reload counts again), and their bytes.
    long uploads() const { return uploads_; }
    // How often the texture was uploaded since it was first drawn (0: never drawn here).
    int uploadsOf(const eng::Texture* t) const;
    long long uploadedBytes() const { return uploadedBytes_; }

  private:
    struct Entry {
        GLuint name = 0;
        unsigned generation = 0;
        int uploads = 0;
    };
    void upload(const eng::Texture* t, Entry& e);
    void release(Entry& e);
    // One line on standard error per file that cannot be drawn.
    void warnOnce(const eng::Texture* t, const std::string& why);

    // Keyed by the texture's id, which no other texture ever has.
    std::unordered_map<eng::Texture::Id, Entry> entries_;
    std::set<std::string> warned_;
    long uploads_ = 0;
    long long uploadedBytes_ = 0;
};

// A new RGBA texture of w x h (rows top first) with the renderer's sampling; 0 on failure.
GLuint uploadRgba(int w, int h, const unsigned char* rgba);

}  // namespace gles
