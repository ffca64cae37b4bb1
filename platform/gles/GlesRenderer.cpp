/*
 * Turns a frame's draw list into OpenGL ES 2 calls. draw() empties the last frame's vertices and
 * batches, fits the letterbox, makes sure the program exists, then appends every drawable command
 * as two triangles in design points. submit() uploads them in one buffer and issues one call per
 * batch. GL objects are built on the first draw that has a context, and again after contextLost().
 * readPixels() stands apart and copies the framebuffer out, top row first.
 */
#include "platform/gles/GlesRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>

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

// Solid quads share this program: with uTextured at 0 the texel is white, so the vertex colour
// passes unchanged. High precision is optional in GLES 2 fragment shaders, hence the fallback.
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

// The reported length counts the terminator and may be 0, so the buffer gets at least one byte.
// Returning through c_str() cuts the padding at the first NUL.
std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string log(size_t(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return log.c_str();
}

// Returns 0 with the log in error on failure; otherwise the caller owns the shader and must delete
// it.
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
    // Corner 2 is not read, so the quad is taken as a parallelogram, which covers rotation and
    // skew. With corners 0, 1 and 3 at (10,10), (30,10) and (10,50), s = 0.5 and t = 0.25 give
    // (20,20).
    return {p[0].x + s * (p[1].x - p[0].x) + t * (p[3].x - p[0].x),
            p[0].y + s * (p[1].y - p[0].y) + t * (p[3].y - p[0].y)};
}

}  // namespace

GlesRenderer::~GlesRenderer() {
    if (program_) glDeleteProgram(program_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
}

// The old names died with their context, so they are forgotten, not deleted: in a new context the
// same numbers could belong to other objects. Clearing failed_ gives the shaders another try.
void GlesRenderer::contextLost() {
    program_ = 0;
    buffer_ = 0;
    failed_ = false;
    textures_.contextLost();
    texts_.contextLost();
}

bool GlesRenderer::prepare() {
    if (program_) return true;
    // A failed build is remembered, so it is not repeated and reported on every frame. A missing
    // context is not remembered, so a later draw tries again.
    if (failed_) return false;
    // No context current on this thread (a host that renders before its surface exists): nothing
    // to draw into, and nothing is built that a later context would not know.
    if (!glGetString(GL_VERSION)) return false;
    std::string error;
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader, error);
    // Skipped after a vertex shader failure, which keeps that shader's log in error.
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
    // A linked program no longer needs its shader objects; these calls also release the vertex
    // shader when the fragment shader failed.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (!program_) {
        failed_ = true;
        std::fprintf(stderr, "coffeeshop: the renderer's shaders do not build: %s\n",
                     error.c_str());
        return false;
    }
    aPosition_ = glGetAttribLocation(program_, "aPosition");
    aTexCoord_ = glGetAttribLocation(program_, "aTexCoord");
    aColor_ = glGetAttribLocation(program_, "aColor");
    uTransform_ = glGetUniformLocation(program_, "uTransform");
    uTextured_ = glGetUniformLocation(program_, "uTextured");
    uTexture_ = glGetUniformLocation(program_, "uTexture");
    glGenBuffers(1, &buffer_);
    return true;
}

void GlesRenderer::draw(const eng::DrawList& list, int outputWidth, int outputHeight) {
    stats_ = {};
    vertices_.clear();
    batches_.clear();
    // Needed before any command is handled: addText takes its pixel scale from here and submit its
    // viewport.
    box_ = Letterbox::fit(outputWidth, outputHeight);
    if (!prepare()) {
        if (failed_) {
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        return;
    }
    textures_.sweep();

    for (const eng::DrawCommand& cmd : list.commands) {
        switch (cmd.kind) {
            case eng::DrawCommand::Kind::Quad: {
                GLuint tex = textures_.textureFor(cmd.texture);
                // Texture 0 marks a solid batch, so letting it through would draw a plain coloured
                // rectangle in place of the picture.
                if (!tex) {
                    ++stats_.skipped;
                    break;
                }
                float tw = static_cast<float>(cmd.texture->width());
                float th = static_cast<float>(cmd.texture->height());
                eng::Rect r = cmd.texRect;
                // An empty rectangle stands for the whole texture.
                if (r.size.width <= 0 || r.size.height <= 0) r = eng::Rect(0, 0, tw, th);
                float u0 = r.minX() / tw, u1 = r.maxX() / tw;
                // Mirrors the picture without moving the corners: columns 20 to 50 of a 100-wide
                // texture give u 0.2 to 0.5, flipped 0.5 to 0.2.
                if (cmd.flipX) std::swap(u0, u1);
                // Texture rows are stored top first, so v grows downwards in the image.
                float vTop = r.minY() / th, vBottom = r.maxY() / th;
                // Corners: bottom-left, bottom-right, top-right, top-left.
                addQuad(tex, false, cmd.corners, {u0, u1, u1, u0}, {vBottom, vBottom, vTop, vTop},
                        cmd.color);
                ++stats_.quads;
                break;
            }
            case eng::DrawCommand::Kind::SolidQuad:
                addQuad(0, false, cmd.corners, {0, 0, 0, 0}, {0, 0, 0, 0}, cmd.color);
                ++stats_.solidQuads;
                break;
            case eng::DrawCommand::Kind::Text:
                addText(cmd);
                break;
        }
    }
    submit(outputWidth, outputHeight);
    texts_.endFrame();
}

void GlesRenderer::addQuad(GLuint texture, bool text, const eng::Point (&p)[4], const float (&u)[4],
                           const float (&v)[4], eng::Color4 c) {
    // Only neighbouring image or solid quads with the same texture are merged, because blending
    // depends on draw order. Textures 5, 5, 7, 5 make three batches, starting at vertices 0, 12
    // and 18. Each text gets its own batch.
    if (batches_.empty() || text || batches_.back().text || batches_.back().texture != texture)
        batches_.push_back({texture, int(vertices_.size()), 0, text});
    for (int i : {0, 1, 2, 0, 2, 3})
        vertices_.push_back({p[i].x, p[i].y, u[i], v[i], c.r, c.g, c.b, c.a});
    batches_.back().count += 6;
}

void GlesRenderer::addText(const eng::DrawCommand& cmd) {
    // The quad's sides in output pixels.
    const float quadW = distance(cmd.corners[0], cmd.corners[1]) * box_.scale;
    const float quadH = distance(cmd.corners[0], cmd.corners[3]) * box_.scale;
    // Also keeps the divisions by quadW and quadH below away from zero.
    if (quadW < 0.5f || quadH < 0.5f || cmd.text.empty()) return;

    const bool boxed = cmd.box.width > 0 && cmd.box.height > 0;
    // Output pixels per point of the label's own space: the window's scale times the node's.
    const float contentH =
        boxed ? cmd.box.height
        : cmd.contentSize.height > 0
            ? cmd.contentSize.height
            : eng::metrics().measureText(cmd.fontName, cmd.fontSize, cmd.text).height;
    if (contentH <= 0) return;
    // Glyphs are rendered at their final size instead of being stretched: a 20-point-high label
    // covering 60 output pixels has 3 pixels per point, so an 18-point font is rendered at 54.
    const float pxPerPoint = quadH / contentH;
    const int pixelSize =
        std::clamp(static_cast<int>(std::lround(cmd.fontSize * pxPerPoint)), 1, 1024);
    // At least 1 for boxed text, because 0 is what unboxed text passes.
    const int wrap =
        boxed ? std::max(1, static_cast<int>(std::lround(cmd.box.width * pxPerPoint))) : 0;
    RenderedText t = texts_.render(cmd.fontName, pixelSize, cmd.text, wrap, cmd.align);
    if (!t.texture) return;

    // The text's share of the quad, and of the texture when it is cut by the box.
    float fs = float(t.width) / quadW, ft = float(t.height) / quadH;
    float s0, s1, t0, t1, uMax = 1, vMax = 1;
    if (boxed) {
        if (fs > 1) {
            // A 150-pixel texture in a 100-pixel box has fs = 1.5, so the left two thirds are
            // shown across the full width, whatever the alignment.
            uMax = 1 / fs;
            fs = 1;
        }
        s0 = cmd.align == eng::TextAlign::Left    ? 0
             : cmd.align == eng::TextAlign::Right ? 1 - fs
                                                  : (1 - fs) / 2;
        s1 = s0 + fs;
        // Boxed text starts at the top of its box; what does not fit is cut off.
        if (ft > 1) {
            // v is 0 at the top row, so a smaller vMax drops rows from the bottom.
            vMax = 1 / ft;
            ft = 1;
        }
        t1 = 1;
        t0 = 1 - ft;
    } else {
        // Unboxed text is centred on the quad and may reach beyond it; nothing is cut.
        s0 = 0.5f - fs / 2;
        s1 = 0.5f + fs / 2;
        t0 = 0.5f - ft / 2;
        t1 = 0.5f + ft / 2;
    }
    const eng::Point q[4] = {along(cmd.corners, s0, t0), along(cmd.corners, s1, t0),
                             along(cmd.corners, s1, t1), along(cmd.corners, s0, t1)};
    addQuad(t.texture, true, q, {0, uMax, uMax, 0}, {vMax, vMax, 0, 0}, cmd.color);
    ++stats_.texts;
}

// Maps 0 to -1 and the full design size to 1. For a 480 by 320 design, (240,160) lands on (0,0)
// and (480,320) on (1,1).
void GlesRenderer::clipTransform(eng::Size design, float (&out)[4]) {
    // The viewport is the game area: design points span it from corner to corner, y up.
    out[0] = 2 / design.width;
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
    // The clear ignores the viewport but obeys the scissor box, which is why that test is switched
    // off first.
    glClear(GL_COLOR_BUFFER_BIT);
    if (vertices_.empty()) return;
    const int areaX = int(std::lround(box_.offsetX)), areaY = int(std::lround(box_.offsetY));
    const int areaW = int(std::lround(box_.design.width * box_.scale));
    const int areaH = int(std::lround(box_.design.height * box_.scale));
    // GL measures the viewport from the bottom, while areaY counts from the top: output height
    // 801, areaY 81 and areaH 640 give a lower edge at 80.
    glViewport(areaX, outputHeight - areaY - areaH, areaW, areaH);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Colours are blended with straight alpha. The separate alpha factors keep the cleared output
    // opaque: drawing alpha 0.5 over 1 gives 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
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
    vertexBytes_ += bytes;
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(GLuint(aPosition_));
    glVertexAttribPointer(GLuint(aPosition_), 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(GLuint(aTexCoord_));
    glVertexAttribPointer(GLuint(aTexCoord_), 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(GLuint(aColor_));
    // Normalised, so colour bytes 0 to 255 reach the shader as 0 to 1.
    glVertexAttribPointer(GLuint(aColor_), 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));

    // Matches neither 0 nor 1, so the first batch sets the uniform, which otherwise keeps its
    // value from the previous frame.
    int textured = -1;
    for (const Batch& b : batches_) {
        const int wantTextured = b.texture ? 1 : 0;
        if (wantTextured != textured) glUniform1f(uTextured_, float(wantTextured));
        textured = wantTextured;
        if (b.texture) glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
        ++stats_.drawCalls;
        if (b.text)
            ++stats_.textCalls;
        else if (b.texture)
            ++stats_.imageCalls;
        else
            ++stats_.colourCalls;
    }
    // Attribute arrays and the buffer binding belong to the context, so they are reset to keep
    // later GL code from reading through this buffer.
    glDisableVertexAttribArray(GLuint(aPosition_));
    glDisableVertexAttribArray(GLuint(aTexCoord_));
    glDisableVertexAttribArray(GLuint(aColor_));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// Returns tightly packed RGBA rows, or an empty vector when either size is not positive.
std::vector<unsigned char> readPixels(int w, int h) {
    if (w <= 0 || h <= 0) return {};
    const size_t row = size_t(w) * 4;
    std::vector<unsigned char> bottomUp(row * size_t(h));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<unsigned char> out(bottomUp.size());
    // GL delivers the bottom row first, so the rows are reversed: with h = 3, output row 0 comes
    // from row 2.
    for (size_t y = 0; y < size_t(h); ++y)
        std::copy_n(bottomUp.data() + (size_t(h) - 1 - y) * row, row, out.data() + y * row);
    return out;
}

}  // namespace gles
