/*
 * Draws a frame by turning draw commands into textured or plain triangles in output pixels. draw()
 * maps the corners through the letterbox and hands each quad to addQuad(), which gathers a run in
 * vertices_ and indices_ while the texture stays the same. flush() sends the run, so it must
 * happen before the texture changes and at the end of the list. Texts are rendered at their final
 * pixel size by the text cache and then take the same path as one quad.
 */
#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Platform.h"

namespace sdl {
namespace {

// Edge lengths measured this way give a quad's width and height even when it is rotated.
float distance(eng::Point a, eng::Point b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// The point at (s, t) of the quad spanned by corner 0 (s = t = 0), corner 1 (s = 1) and corner 3
// (t = 1).
eng::Point along(const eng::Point (&p)[4], float s, float t) {
    // Corner 2 is not read, so the quad is taken to be a parallelogram. With corners 0, 1 and 3 at
    // (0, 0), (100, 0) and (0, 20), the point (0.5, 1) is (50, 20).
    return {p[0].x + s * (p[1].x - p[0].x) + t * (p[3].x - p[0].x),
            p[0].y + s * (p[1].y - p[0].y) + t * (p[3].y - p[0].y)};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), textures_(renderer), texts_(renderer) {
    SDL_RendererInfo info;
    softwareRenderer_ =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

Letterbox SdlRenderer::letterbox() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return Letterbox::fit(w, h);
}

void SdlRenderer::draw(const eng::DrawList& list) {
    stats_ = {};
    box_ = letterbox();
    // Comes before any lookup, while no run is pending that could still refer to a freed texture.
    textures_.sweep();

    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // Nothing of the game may spill into the bars.
    SDL_Rect area{static_cast<int>(std::lround(box_.offsetX)),
                  static_cast<int>(std::lround(box_.offsetY)),
                  static_cast<int>(std::lround(Letterbox::kDesignWidth * box_.scale)),
                  static_cast<int>(std::lround(Letterbox::kDesignHeight * box_.scale))};
    SDL_RenderSetClipRect(renderer_, &area);
    // Untextured geometry (colour layers) blends by the draw mode, which starts out opaque.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    for (const eng::DrawCommand& cmd : list.commands) {
        eng::Point out[4];
        for (int i = 0; i < 4; ++i) out[i] = box_.toOutput(cmd.corners[i]);
        switch (cmd.kind) {
            case eng::DrawCommand::Kind::Quad: {
                SDL_Texture* tex = textures_.textureFor(cmd.texture);
                if (!tex) {
                    ++stats_.skipped;
                    break;
                }
                float tw = static_cast<float>(cmd.texture->width());
                float th = static_cast<float>(cmd.texture->height());
                eng::Rect r = cmd.texRect;
                // An empty rectangle stands for the whole image.
                if (r.size.width <= 0 || r.size.height <= 0) r = eng::Rect(0, 0, tw, th);
                // Texture coordinates are fractions of the image: x from 32 to 64 in an image 128
                // wide gives u from 0.25 to 0.5. Flipping swaps the two ends and leaves the
                // corners where they are.
                float u0 = r.minX() / tw, u1 = r.maxX() / tw;
                if (cmd.flipX) std::swap(u0, u1);
                float vTop = r.minY() / th, vBottom = r.maxY() / th;
                // Corners: bottom-left, bottom-right, top-right, top-left.
                addQuad(tex, out, {u0, u1, u1, u0}, {vBottom, vBottom, vTop, vTop}, cmd.color);
                ++stats_.quads;
                break;
            }
            case eng::DrawCommand::Kind::SolidQuad:
                addQuad(nullptr, out, {0, 0, 0, 0}, {0, 0, 0, 0}, cmd.color);
                ++stats_.solidQuads;
                break;
            case eng::DrawCommand::Kind::Text:
                // Quads listed before the text go out first, so they lie beneath it.
                flush();
                drawText(cmd);
                break;
        }
    }
    flush();
    // Ageing can destroy textures, so it waits until the frame's last text has been sent.
    texts_.endFrame();
}

// Indices are relative to the whole run: after one plain quad the base is 4, and the next quad
// adds 4, 5, 6 and 4, 6, 7. A change of texture sends the old run first, because one geometry call
// takes a single texture.
void SdlRenderer::addQuad(SDL_Texture* texture, const eng::Point (&out)[4], const float (&u)[4],
                          const float (&v)[4], eng::Color4 c) {
    if (!vertices_.empty() && texture != runTexture_) flush();
    runTexture_ = texture;
    int base = static_cast<int>(vertices_.size());
    SDL_Color colour{c.r, c.g, c.b, c.a};
    for (int i = 0; i < 4; ++i) vertices_.push_back({{out[i].x, out[i].y}, colour, {u[i], v[i]}});
    // The bottom edge counts as level within a hundredth of a pixel, which absorbs rounding in the
    // corners.
    bool turned = texture && std::abs(out[1].y - out[0].y) > 0.01f;
    if (softwareRenderer_ && turned) {
        // A centre vertex keeps the triangles from forming a rectangle.
        vertices_.push_back({{(out[0].x + out[2].x) / 2, (out[0].y + out[2].y) / 2},
                             colour,
                             {(u[0] + u[2]) / 2, (v[0] + v[2]) / 2}});
        // Four triangles fan around vertex 4, the centre. Such a quad takes five vertices, which
        // is why the base comes from the vertex count.
        for (int i : {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4}) indices_.push_back(base + i);
        return;
    }
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

// Also forgets the texture, so the next quad starts a new run whatever it uses. An empty run makes
// no call and is not counted.
void SdlRenderer::flush() {
    if (vertices_.empty()) return;
    SDL_RenderGeometry(renderer_, runTexture_, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    ++stats_.geometryCalls;
    if (runTexture_) ++stats_.texturedCalls;
    vertices_.clear();
    indices_.clear();
    runTexture_ = nullptr;
}

void SdlRenderer::drawText(const eng::DrawCommand& cmd) {
    eng::Point out[4];
    for (int i = 0; i < 4; ++i) out[i] = box_.toOutput(cmd.corners[i]);
    float quadW = distance(out[0], out[1]), quadH = distance(out[0], out[3]);
    // Leaving out quads under half a pixel also keeps the divisions by quadW and quadH below well
    // defined.
    if (quadW < 0.5f || quadH < 0.5f || cmd.text.empty()) return;

    bool boxed = cmd.box.width > 0 && cmd.box.height > 0;
    // Output pixels per point of the label's own space: the window's scale times the node's.
    float contentH = boxed
                         ? cmd.box.height
                         : eng::metrics().measureText(cmd.fontName, cmd.fontSize, cmd.text).height;
    if (contentH <= 0) return;
    // A box 40 points high drawn 60 pixels high gives 1.5, so a font size of 20 becomes 30 pixels
    // and a box width of 200 wraps at 300.
    float pxPerPoint = quadH / contentH;
    int pixelSize = std::clamp(static_cast<int>(std::lround(cmd.fontSize * pxPerPoint)), 1, 1024);
    // At least 1, because a wrap width of 0 means no wrapping at all.
    int wrap = boxed ? std::max(1, static_cast<int>(std::lround(cmd.box.width * pxPerPoint))) : 0;
    RenderedText t = texts_.render(cmd.fontName, pixelSize, cmd.text, wrap, cmd.align);
    if (!t.texture) return;

    // The text's share of the quad, and of the texture when it is cut by the box.
    float fs = t.width / quadW, ft = t.height / quadH;
    float s0, s1, t0, t1, uMax = 1, vMax = 1;
    if (boxed) {
        // A 400 pixel text in a 300 pixel quad has a share of 1.33, so uMax becomes 0.75 and the
        // left three quarters are shown, whatever the alignment.
        if (fs > 1) {
            uMax = 1 / fs;
            fs = 1;
        }
        s0 = cmd.align == eng::TextAlign::Left    ? 0
             : cmd.align == eng::TextAlign::Right ? 1 - fs
                                                  : (1 - fs) / 2;
        s1 = s0 + fs;
        // Boxed text starts at the top of its box; what does not fit is cut off.
        if (ft > 1) {
            vMax = 1 / ft;
            ft = 1;
        }
        // t = 1 is the top edge, so a text a quarter as high as its box covers t from 0.75 to 1.
        t1 = 1;
        t0 = 1 - ft;
    } else {
        // Without a box the text is centred and never cut: a share of 1.1 runs from -0.05 to 1.05,
        // slightly past the quad.
        s0 = 0.5f - fs / 2;
        s1 = 0.5f + fs / 2;
        t0 = 0.5f - ft / 2;
        t1 = 0.5f + ft / 2;
    }
    eng::Point q[4] = {along(out, s0, t0), along(out, s1, t0), along(out, s1, t1),
                       along(out, s0, t1)};
    addQuad(t.texture, q, {0, uMax, uMax, 0}, {vMax, vMax, 0, 0}, cmd.color);
    // Sent at once, so no later quad joins the text's call and no run keeps hold of a cached
    // texture.
    flush();
    ++stats_.texts;
}

}  // namespace sdl
