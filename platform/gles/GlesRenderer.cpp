/*
 * Turns a frame's draw list into triangles and draws them with OpenGL ES 2.0 calls. A draw resets
 * the per-frame vectors, builds the shader program if there is none, places the texts and then
 * walks the commands in order, adding six vertices for each quad it shows. Neighbouring quads with
 * the same texture share a batch, and solid colours borrow a white pixel from a nearby texture so
 * as not to break the run. Submission uploads the vertices in one go and issues one draw call per
 * batch, which keeps the list's back-to-front order.
 */
#include "platform/gles/GlesRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/Platform.h"

namespace gles {
namespace {

// GLSL ES 1.00: accepted by GLES 2.0, WebGL 1 and (as "#version 100") desktop GL 2.1 drivers.
const char* const kVertexShader = R"(#version 100
attribute vec2 aPosition;
attribute vec2 aTexCoord;
attribute vec4 aColor;
// Design points to clip space in the game area's viewport: xy scale, zw offset.
uniform vec4 uTransform;
varying vec2 vTexCoord;
varying vec4 vColor;
void main() {
    vTexCoord = aTexCoord;
    vColor = aColor;
    gl_Position = vec4(aPosition * uTransform.xy + uTransform.zw, 0.0, 1.0);
}
)";

// One program serves textured and plain quads: with uTextured at 0 the texel counts as white and
// the vertex colour comes out unchanged.
const char* const kFragmentShader = R"(#version 100
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D uTexture;
uniform float uTextured;
varying vec2 vTexCoord;
varying vec4 vColor;
void main() {
    vec4 texel = uTextured > 0.5 ? texture2D(uTexture, vTexCoord) : vec4(1.0);
    gl_FragColor = vColor * texel;
}
)";

// The length GL reports includes the closing null and is 0 when there is no log; the buffer holds
// at least one byte, and returning through c_str() cuts the string at the null.
std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string log(size_t(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return log.c_str();
}

// Returns 0 on failure, with the log in error and the shader object already deleted; on success
// the caller has to delete the shader.
GLuint compile(GLenum type, const char* source, std::string& error) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = shaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

float distance(eng::Point a, eng::Point b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// The point at (s, t) of the quad spanned by corner 0 (s = t = 0), corner 1 (s = 1) and corner 3
// (t = 1).
eng::Point along(const eng::Point (&p)[4], float s, float t) {
    // Corner 2 is not read, so the quad is taken to be a parallelogram. With corners 0, 1 and 3 at
    // (0, 0), (10, 0) and (0, 4), s = 0.5 and t = 1 give (5, 4).
    return {p[0].x + s * (p[1].x - p[0].x) + t * (p[3].x - p[0].x),
            p[0].y + s * (p[1].y - p[0].y) + t * (p[3].y - p[0].y)};
}

}  // namespace

// The context that made these objects has to be current here. After contextLost both names are 0
// and nothing is deleted.
GlesRenderer::~GlesRenderer() {
    if (program_) glDeleteProgram(program_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
}

// The names are forgotten, not deleted: they died with their context, and in a new one the same
// numbers may belong to other objects. Clearing failed_ lets the shaders be built again.
void GlesRenderer::contextLost() {
    program_ = 0;
    buffer_ = 0;
    failed_ = false;
    textures_.contextLost();
    texts_.contextLost();
}

// Builds the program and the vertex buffer on first use. A failed build is remembered in failed_,
// so it is neither retried nor logged again every frame until contextLost.
bool GlesRenderer::prepare() {
    if (program_) return true;
    if (failed_) return false;
    // No context current on this thread (a host that renders before its surface exists): nothing
    // to draw into, and nothing is built that a later context would not know.
    if (!glGetString(GL_VERSION)) return false;
    std::string error;
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader, error);
    // Skipped when the vertex shader failed, so that error keeps the first log.
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, kFragmentShader, error) : 0;
    if (vs && fs) {
        GLuint program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok) {
            program_ = program;
        } else {
            GLint length = 0;
            glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
            std::string log(size_t(std::max(length, 1)), '\0');
            glGetProgramInfoLog(program, length, nullptr, log.data());
            error = log.c_str();
            glDeleteProgram(program);
        }
    }
    // A linked program keeps its attached shaders alive, so the handles can go whether or not the
    // link succeeded.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (!program_) {
        failed_ = true;
        eng::logError("coffeeshop: the renderer's shaders do not build: " + error);
        return false;
    }
    // No locations are bound before linking, so the linker picks them and they must be asked for
    // after each build.
    aPosition_ = glGetAttribLocation(program_, "aPosition");
    aTexCoord_ = glGetAttribLocation(program_, "aTexCoord");
    aColor_ = glGetAttribLocation(program_, "aColor");
    uTransform_ = glGetUniformLocation(program_, "uTransform");
    uTextured_ = glGetUniformLocation(program_, "uTextured");
    uTexture_ = glGetUniformLocation(program_, "uTexture");
    glGenBuffers(1, &buffer_);
    return true;
}

void GlesRenderer::draw(const eng::DrawList& list, int outputWidth, int outputHeight,
                        const Letterbox& box) {
    stats_ = {};
    vertices_.clear();
    batches_.clear();
    box_ = box;
    if (!prepare()) {
        // failed_ is set only once a context has answered, so the black clear has somewhere to go;
        // without a context no clear is tried.
        if (failed_) {
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        return;
    }
    textures_.sweep();
    // Must come before the walk: a full page makes the texts render again at new places, and
    // addColour looks ahead into placed_.
    placeTexts(list);

    for (size_t i = 0; i < list.commands.size(); ++i) {
        const eng::DrawCommand& cmd = list.commands[i];
        switch (cmd.kind) {
            case eng::DrawCommand::Kind::Quad: {
                const Source from = pictureSource(cmd);
                if (!from.texture) {
                    ++stats_.skipped;
                    break;
                }
                float u0 = from.u0, u1 = from.u1;
                // Mirrors the picture by swapping the texture edges while the corners stay where
                // they are.
                if (cmd.flipX) std::swap(u0, u1);
                // Corners: bottom-left, bottom-right, top-right, top-left; texture rows are stored
                // top first, so v grows downwards in the image.
                addQuad(from, eng::DrawCommand::Kind::Quad, cmd.corners, {u0, u1, u1, u0},
                        {from.v1, from.v1, from.v0, from.v0}, cmd.color);
                ++stats_.quads;
                break;
            }
            case eng::DrawCommand::Kind::SolidQuad:
                addColour(list, i);
                ++stats_.solidQuads;
                break;
            case eng::DrawCommand::Kind::Text: {
                const PlacedText& t = placed_[i];
                if (!t.drawn) break;
                const RenderedText& r = t.raster;
                Source from;
                from.texture = r.texture;
                from.hasWhite = r.hasWhite;
                from.whiteU = r.whiteU;
                from.whiteV = r.whiteV;
                // s0 to t1 are shares of the raster, so a cut text samples only part of it: u from
                // 0.2 to 0.6 with s0 = 0 and s1 = 0.5 ends at 0.4.
                const float su0 = r.u0 + (r.u1 - r.u0) * t.s0, su1 = r.u0 + (r.u1 - r.u0) * t.s1;
                const float sv0 = r.v0 + (r.v1 - r.v0) * t.t0, sv1 = r.v0 + (r.v1 - r.v0) * t.t1;
                addQuad(from, eng::DrawCommand::Kind::Text, t.corners, {su0, su1, su1, su0},
                        {sv1, sv1, sv0, sv0}, cmd.color);
                ++stats_.texts;
                break;
            }
        }
    }
    // Runs even when nothing was added, since it also clears the output.
    submit(outputWidth, outputHeight);
    texts_.endFrame();
}

// The rectangle r is in pixels of the texture that drawnFrom returns, so that texture's size is
// the divisor, not the size of cmd.texture. With a width of 256, r from 64 to 128 gives u from
// 0.25 to 0.5. A source without a texture tells the caller that there is no picture to draw.
GlesRenderer::Source GlesRenderer::pictureSource(const eng::DrawCommand& cmd) {
    Source from;
    if (!cmd.texture) return from;
    eng::Rect r;
    const eng::Texture* texture = cmd.texture->drawnFrom(cmd.texRect, r);
    from.texture = textures_.textureFor(texture);
    if (!from.texture) return from;
    const float tw = static_cast<float>(texture->width());
    const float th = static_cast<float>(texture->height());
    from.u0 = r.minX() / tw;
    from.u1 = r.maxX() / tw;
    from.v0 = r.minY() / th;
    from.v1 = r.maxY() / th;
    if (std::optional<eng::Point> white = texture->white()) {
        from.hasWhite = true;
        from.whiteU = white->x / tw;
        from.whiteV = white->y / th;
    }
    return from;
}

void GlesRenderer::addColour(const eng::DrawList& list, size_t index) {
    const eng::DrawCommand& cmd = list.commands[index];
    // The white pixel of the texture in use, else of the next one drawn, so that the colour joins
    // a run; untextured when neither has one.
    Source from;
    if (!batches_.empty() && batches_.back().hasWhite) {
        const Batch& b = batches_.back();
        from.texture = b.texture;
        from.hasWhite = true;
        from.whiteU = b.whiteU;
        from.whiteV = b.whiteV;
    } else {
        // Passes over other solid quads and whatever will not be drawn, and stops at the first
        // texture found even if it has no white pixel: a texture further on could not share the
        // run.
        for (size_t i = index + 1; i < list.commands.size(); ++i) {
            const eng::DrawCommand& next = list.commands[i];
            if (next.kind == eng::DrawCommand::Kind::Quad) {
                from = pictureSource(next);
                if (from.texture) break;
            } else if (next.kind == eng::DrawCommand::Kind::Text && placed_[i].drawn) {
                const RenderedText& r = placed_[i].raster;
                from.texture = r.texture;
                from.hasWhite = r.hasWhite;
                from.whiteU = r.whiteU;
                from.whiteV = r.whiteV;
                break;
            }
        }
        // Sampling a texture at an unknown spot would tint the colour, so the borrowed texture is
        // dropped.
        if (!from.hasWhite) from = Source{};
    }
    // All four corners sample the same point, so the whole quad reads that one white spot.
    const float u = from.whiteU, v = from.whiteV;
    addQuad(from, eng::DrawCommand::Kind::SolidQuad, cmd.corners, {u, u, u, u}, {v, v, v, v},
            cmd.color);
}

void GlesRenderer::addQuad(const Source& from, eng::DrawCommand::Kind kind,
                           const eng::Point (&p)[4], const float (&u)[4], const float (&v)[4],
                           eng::Color4 c) {
    // Only the last batch is compared. Returning to an earlier texture opens a new batch, because
    // joining the old one would change which quad covers which.
    if (batches_.empty() || batches_.back().texture != from.texture) {
        Batch b;
        b.texture = from.texture;
        b.first = int(vertices_.size());
        batches_.push_back(b);
    }
    Batch& b = batches_.back();
    if (from.hasWhite && !b.hasWhite) {
        b.hasWhite = true;
        b.whiteU = from.whiteU;
        b.whiteV = from.whiteV;
    }
    if (kind == eng::DrawCommand::Kind::Text) b.text = true;
    if (kind == eng::DrawCommand::Kind::Quad) b.images = true;
    // Two triangles, 0-1-2 and 0-2-3, so the corners must run around the quad in order.
    for (int i : {0, 1, 2, 0, 2, 3})
        vertices_.push_back({p[i].x, p[i].y, u[i], v[i], c.r, c.g, c.b, c.a});
    b.count += 6;
}

void GlesRenderer::placeTexts(const eng::DrawList& list) {
    // Indexed like list.commands; entries of other kinds stay undrawn.
    placed_.assign(list.commands.size(), PlacedText{});
    // The second pass replaces every text's entry, since the reset empties the page that the first
    // pass's entries point into.
    for (int attempt = 0; attempt < 2; ++attempt) {
        for (size_t i = 0; i < list.commands.size(); ++i)
            if (list.commands[i].kind == eng::DrawCommand::Kind::Text)
                placed_[i] = placeText(list.commands[i]);
        if (!texts_.full()) return;
        // The page ran out of room: empty it and render this frame's texts into it again.
        texts_.reset();
    }
}

GlesRenderer::PlacedText GlesRenderer::placeText(const eng::DrawCommand& cmd) {
    PlacedText placed;
    // The quad's sides in output pixels.
    const float quadW = distance(cmd.corners[0], cmd.corners[1]) * box_.scale;
    const float quadH = distance(cmd.corners[0], cmd.corners[3]) * box_.scale;
    // Besides sparing invisible work, this keeps the divisions by quadW and quadH below away from
    // zero.
    if (quadW < 0.5f || quadH < 0.5f || cmd.text.empty()) return placed;

    const bool boxed = cmd.box.width > 0 && cmd.box.height > 0;
    // Output pixels per point of the label's own space: the window's scale times the node's.
    const float contentH =
        boxed ? cmd.box.height
        : cmd.contentSize.height > 0
            ? cmd.contentSize.height
            : eng::metrics().measureText(cmd.fontName, cmd.fontSize, cmd.text).height;
    if (contentH <= 0) return placed;
    // The text is rasterised at its size on the output instead of being stretched: a quad 60
    // pixels high for 20 points of content gives 3, so an 18 point font is rendered at 54 pixels.
    const float pxPerPoint = quadH / contentH;
    const int pixelSize =
        std::clamp(static_cast<int>(std::lround(cmd.fontSize * pxPerPoint)), 1, 1024);
    const int wrap =
        boxed ? std::max(1, static_cast<int>(std::lround(cmd.box.width * pxPerPoint))) : 0;
    RenderedText t = texts_.render(cmd.fontName, pixelSize, cmd.text, wrap, cmd.align);
    if (!t.texture) return placed;

    // The text's share of the quad, and of the raster when it is cut by the box.
    float fs = float(t.width) / quadW, ft = float(t.height) / quadH;
    float s0, s1, t0, t1;
    if (boxed) {
        // A raster 400 pixels wide in a 320 pixel quad has fs = 1.25; s1 becomes 0.8, and the left
        // four fifths are shown whatever the alignment.
        if (fs > 1) {
            placed.s1 = 1 / fs;
            fs = 1;
        }
        // With fs = 0.6 the text covers 0 to 0.6 when left aligned, 0.4 to 1 when right aligned
        // and 0.2 to 0.8 when centred.
        s0 = cmd.align == eng::TextAlign::Left    ? 0
             : cmd.align == eng::TextAlign::Right ? 1 - fs
                                                  : (1 - fs) / 2;
        s1 = s0 + fs;
        // Boxed text starts at the top of its box; what does not fit is cut off.
        if (ft > 1) {
            placed.t1 = 1 / ft;
            ft = 1;
        }
        // t grows upwards on the quad but downwards in the raster, so t = 1 here is the top edge,
        // while placed.t1 cuts off the lowest rows.
        t1 = 1;
        t0 = 1 - ft;
    } else {
        // Unboxed text is centred on its quad and may stick out: fs = 1.2 covers -0.1 to 1.1.
        s0 = 0.5f - fs / 2;
        s1 = 0.5f + fs / 2;
        t0 = 0.5f - ft / 2;
        t1 = 0.5f + ft / 2;
    }
    placed.corners[0] = along(cmd.corners, s0, t0);
    placed.corners[1] = along(cmd.corners, s1, t0);
    placed.corners[2] = along(cmd.corners, s1, t1);
    placed.corners[3] = along(cmd.corners, s0, t1);
    placed.raster = t;
    placed.drawn = true;
    return placed;
}

void GlesRenderer::clipTransform(eng::Size design, float (&out)[4]) {
    // The viewport is the game area: design points span it from corner to corner, y up.
    out[0] = 2 / design.width;
    // With a design height of 320, y = 0 maps to -1, 160 to 0 and 320 to 1.
    out[1] = 2 / design.height;
    out[2] = -1;
    out[3] = -1;
}

void GlesRenderer::submit(int outputWidth, int outputHeight) {
    // The whole output black, then the game drawn into its letterboxed area, the viewport:
    // geometry is clipped to it, so nothing of the game spills into the bars (and no scissor
    // test costs a software rasteriser time on every fragment).
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, outputWidth, outputHeight);
    glClearColor(0, 0, 0, 1);
    // glClear ignores the viewport but obeys the scissor box, hence the scissor test is switched
    // off first.
    glClear(GL_COLOR_BUFFER_BIT);
    if (vertices_.empty()) return;
    const int areaX = int(std::lround(box_.offsetX)), areaY = int(std::lround(box_.offsetY));
    const int areaW = int(std::lround(box_.design.width * box_.scale));
    const int areaH = int(std::lround(box_.design.height * box_.scale));
    // GL counts y from the bottom, offsetY from the top: an output 1080 high with areaY 100 and
    // areaH 900 starts at 80.
    glViewport(areaX, outputHeight - areaY - areaH, areaW, areaH);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own factors so that an opaque output stays opaque: 0.5 over 1 gives 0.5 + 0.5
    // = 1, where weighting by source alpha would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    float transform[4];
    clipTransform(box_.design, transform);
    glUniform4fv(uTransform_, 1, transform);
    glUniform1i(uTexture_, 0);
    glActiveTexture(GL_TEXTURE0);

    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto bytes = static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex));
    glBufferData(GL_ARRAY_BUFFER, bytes, vertices_.data(), GL_STREAM_DRAW);
    // Adds up over frames; draw resets stats_ but not this.
    vertexBytes_ += bytes;
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(GLuint(aPosition_));
    glVertexAttribPointer(GLuint(aPosition_), 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(GLuint(aTexCoord_));
    glVertexAttribPointer(GLuint(aTexCoord_), 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(GLuint(aColor_));
    // Normalised, so a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(GLuint(aColor_), 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));

    // Matches neither 0 nor 1, so the first batch always sets the uniform.
    int textured = -1;
    std::vector<GLuint> bound;
    for (const Batch& b : batches_) {
        const int wantTextured = b.texture ? 1 : 0;
        if (wantTextured != textured) glUniform1f(uTextured_, float(wantTextured));
        textured = wantTextured;
        if (b.texture) {
            glBindTexture(GL_TEXTURE_2D, b.texture);
            // Counts distinct textures: one that comes back in a later batch is bound again but
            // counted once.
            if (std::find(bound.begin(), bound.end(), b.texture) == bound.end())
                bound.push_back(b.texture);
        }
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
        ++stats_.drawCalls;
        if (b.images) ++stats_.imageCalls;
        if (b.text) ++stats_.textCalls;
        if (!b.texture) ++stats_.colourCalls;
    }
    stats_.textures = int(bound.size());
    glDisableVertexAttribArray(GLuint(aPosition_));
    glDisableVertexAttribArray(GLuint(aTexCoord_));
    glDisableVertexAttribArray(GLuint(aColor_));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// Returns RGBA rows with the top one first. GL delivers the bottom row first, so the rows are
// copied in reverse: with h = 3, output row 0 comes from row 2. An empty size gives an empty
// vector.
std::vector<unsigned char> readPixels(int w, int h) {
    if (w <= 0 || h <= 0) return {};
    const size_t row = size_t(w) * 4;
    std::vector<unsigned char> bottomUp(row * size_t(h));
    // Rows must be packed without padding to match row; an alignment of 8 would pad a 3 pixel row
    // from 12 to 16 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<unsigned char> out(bottomUp.size());
    for (size_t y = 0; y < size_t(h); ++y)
        std::copy_n(bottomUp.data() + (size_t(h) - 1 - y) * row, row, out.data() + y * row);
    return out;
}

}  // namespace gles
