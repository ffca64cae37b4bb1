// Turns the engine's draw list into pixels with OpenGL ES 2.0 (and so WebGL 1, and desktop GL 2.1,
// which accepts the same "#version 100" shaders), letterboxed into the bound framebuffer.
//
// One vertex buffer is filled per frame; each run of quads of one texture in draw order is one draw
// call (so a sprite batch is always one call). Pictures on an atlas page are drawn from the page
// (eng::Texture::drawnFrom), labels from the text cache's one page, and colour quads from the
// white pixel of the texture drawn just before or just after them, so none of them breaks a run;
// only where no such texture is at hand are colour quads drawn untextured. Tint and opacity are
// vertex colours, flips are texture coordinates. Blending is the usual straight-alpha "over".
//
// Every call needs the GL context current on the calling thread. GL objects are made on the first
// draw; after the context was lost and a new one made current (an Android surface re-created),
// contextLost() forgets every old name and the next draw makes and uploads everything again.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Letterbox.h"
#include "platform/gles/GlesTextCache.h"
#include "platform/gles/GlesTextures.h"

namespace gles {

using Letterbox = eng::Letterbox;

struct FrameStats {
    int drawCalls = 0;
    // Calls by what they draw (a call of a page may draw all three): calls with pictures, calls
    // with texts, calls of colour quads alone (untextured).
    int imageCalls = 0;
    int textCalls = 0;
    int colourCalls = 0;
    int textures = 0;  // distinct textures bound
    int quads = 0, solidQuads = 0, texts = 0;
    int skipped = 0;  // quads whose image could not be decoded
};

class GlesRenderer {
  public:
    // One vertex: position in design points, texture coordinates, colour.
    struct Vertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
    };
    // One draw call: `count` vertices from `first`, of one texture (0: colour quads).
    struct Batch {
        GLuint texture = 0;
        int first = 0, count = 0;
        bool images = false, text = false;
        // The texture's white pixel in texture coordinates, when it has one.
        bool hasWhite = false;
        float whiteU = 0, whiteV = 0;
    };

    GlesRenderer() = default;
    // Deletes its GL objects: the context they live in must be current (or use abandon()).
    ~GlesRenderer();
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;

    // Clears the bound framebuffer (outputWidth x outputHeight pixels) and draws the list into
    // its letterboxed game area. Leaves the frame for the caller to present or read. Without a
    // context current it does nothing.
    void draw(const eng::DrawList& list, int outputWidth, int outputHeight) {
        draw(list, outputWidth, outputHeight, letterbox(outputWidth, outputHeight));
    }
    // The same into a game area of the caller's (a view's, kept clear of a display cutout).
    void draw(const eng::DrawList& list, int outputWidth, int outputHeight, const Letterbox& box);
    const FrameStats& stats() const { return stats_; }
    static Letterbox letterbox(int outputWidth, int outputHeight) {
        return Letterbox::fit(outputWidth, outputHeight);
    }

    // The context and every name in it are gone: forget them without deleting.
    void contextLost();
    // Same, for a renderer outliving its context at exit.
    void abandon() { contextLost(); }
    // False once the shaders failed to build (reported once on standard error).
    bool usable() const { return !failed_; }

    GlesTextures& textures() { return textures_; }
    GlesTextCache& texts() { return texts_; }
    // Bytes of vertex data sent so far.
    long long vertexBytes() const { return vertexBytes_; }

    // What the last frame sent: its vertices and calls, in order (for measures).
    const std::vector<Vertex>& lastVertices() const { return vertices_; }
    const std::vector<Batch>& lastBatches() const { return batches_; }
    // The design-points-to-clip-space transform (xy scale, zw offset) the vertex shader applies
    // in the viewport of the game area.
    static void clipTransform(eng::Size design, float (&out)[4]);

  private:
    // What a command draws from: the texture, where in it, and its white pixel.
    struct Source {
        GLuint texture = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        bool hasWhite = false;
        float whiteU = 0, whiteV = 0;
    };
    // A text laid out: its quad and its raster.
    struct PlacedText {
        bool drawn = false;
        eng::Point corners[4];
        RenderedText raster;
        float s0 = 0, s1 = 1, t0 = 0, t1 = 1;  // the raster's share of its texture rectangle
    };
    bool prepare();
    Source pictureSource(const eng::DrawCommand& cmd);
    void addQuad(const Source& from, eng::DrawCommand::Kind kind, const eng::Point (&p)[4],
                 const float (&u)[4], const float (&v)[4], eng::Color4 c);
    void addColour(const eng::DrawList& list, size_t index);
    // Lays out and renders every text of the list (again, into an emptied page, when the text
    // page was full).
    void placeTexts(const eng::DrawList& list);
    PlacedText placeText(const eng::DrawCommand& cmd);
    void submit(int outputWidth, int outputHeight);

    GlesTextures textures_;
    GlesTextCache texts_;
    FrameStats stats_;
    Letterbox box_;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<PlacedText> placed_;  // per command of the frame (texts only)
    GLuint program_ = 0, buffer_ = 0;
    GLint aPosition_ = -1, aTexCoord_ = -1, aColor_ = -1, uTransform_ = -1, uTextured_ = -1,
          uTexture_ = -1;
    bool failed_ = false;
    long long vertexBytes_ = 0;
};

// The bound framebuffer's w x h pixels as RGBA, rows top first (as an image file stores them).
std::vector<unsigned char> readPixels(int w, int h);

}  // namespace gles
