/*
 * Flattens a scene, given as live nodes or as its JSON dump, into a list in draw order, then
 * compares a node's source image with the screenshot. The constructors fill the list; check() lays
 * a grid over one node, gets the expected colour from texelAt(), drops points that coveredLater()
 * reports hidden, blends in later tints and compares. A node's index is also its draw position, so
 * cover and tint searches start at index + 1. Scene positions have y up, while screenshot and
 * sheet rows run downwards.
 */
#include "tests/gles/ScenePixels.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/FileLocator.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

namespace glestest {

namespace {

// A shot that does not decode becomes a default image instead of an error, so the nodes are still
// collected; check() consults loaded() before it samples.
eng::DecodedImage readShot(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return eng::decodePng(bytes.str()).value_or(eng::DecodedImage{});
}

Rgba pixelOf(const eng::DecodedImage& image, int x, int y) {
    return pixelAt(image.rgba, image.width, x, y);
}

}  // namespace

ScenePixels::ScenePixels(const std::string& shotPath, const runner_test::Json& snapshot,
                         const std::string& assetsDir)
    : ScenePixels(readShot(shotPath), snapshot, assetsDir) {}

ScenePixels::ScenePixels(eng::DecodedImage shot, const runner_test::Json& snapshot,
                         const std::string& assetsDir)
    : shot_(std::move(shot)), assets_(assetsDir) {
    eng::FileLocator::get().setAssetRoot(assetsDir);
    collect(snapshot["root"]);
}

// Leaves the asset root as the process has set it. A null root gives an empty list.
ScenePixels::ScenePixels(eng::DecodedImage shot, const eng::Node* root) : shot_(std::move(shot)) {
    if (root) collect(root);
}

// A SpriteBatch is dropped even when it names an image, so it is neither checked nor counted as
// cover.
void ScenePixels::add(const DrawnNode& d) {
    bool draws = !d.image.empty() || d.type == "Label" || d.type == "ColorLayer";
    if (draws && d.type != "SpriteBatch") nodes_.push_back(d);
}

// An invisible node hides its whole subtree. The split at zero stops at the first child that is
// not negative, so it relies on the children being sorted by z.
void ScenePixels::collect(const eng::Node* n) {
    if (!n->isVisible()) return;
    // The engine's order: children below zero first, then the node, then the others.
    const auto& children = n->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) collect(children[i].get());
    DrawnNode d;
    d.type = n->typeName();
    if (auto* item = dynamic_cast<const eng::MenuItem*>(n)) d.image = item->imageFile();
    if (dynamic_cast<const eng::MenuItemFont*>(n)) d.type = "Label";  // a text item
    if (d.type == "ColorLayer") {
        const eng::Color3 c = n->getColor();
        d.r = c.r;
        d.g = c.g;
        d.b = c.b;
        d.shade = n->getOpacity() < 255;
    }
    auto* sprite = dynamic_cast<const eng::Sprite*>(n);
    if (sprite && sprite->getTexture()) {
        d.image = sprite->getTexture()->file();
        const eng::Rect r = sprite->getTextureRect();
        d.rx = r.origin.x;
        d.ry = r.origin.y;
        d.rw = r.size.width;
        d.rh = r.size.height;
        d.flipX = sprite->isFlipX();
    }
    const eng::Transform world = n->nodeToWorldTransform();
    const eng::Size content = n->getContentSize();
    const eng::Point centre = world.apply({content.width / 2, content.height / 2});
    d.cx = centre.x;
    d.cy = centre.y;
    // The length of the transformed x axis is the scale, whatever the turn or mirroring: width 50
    // with a = 2, b = 0 gives 100, and so does a = 0, b = 2.
    d.w = content.width * std::hypot(world.a, world.b);
    d.h = content.height * std::hypot(world.c, world.d);
    d.rotation = n->getRotation();
    // A mirroring scale shows the picture the other way round.
    if (world.a < 0) d.flipX = !d.flipX;
    d.opacity = int(n->getOpacity());
    add(d);
    for (; i < children.size(); ++i) collect(children[i].get());
}

// Scans the children twice, so they need not be sorted by z, only be in draw order among equals.
// No colour is read here and shade stays false: a translucent layer from a snapshot counts as
// cover.
void ScenePixels::collect(const runner_test::Json& n) {
    if (n.isNull() || !n["visible"].boolean) return;
    // The engine's order: children below zero first, then the node, then the others.
    const auto& children = n["children"].items;
    for (const auto& c : children)
        if (c["z"].number < 0) collect(c);
    DrawnNode d;
    d.type = n["type"].text;
    d.image = n["image"].text;
    d.cx = float(n["world"][0].number);
    d.cy = float(n["world"][1].number);
    d.w = float(n["size"][0].number);
    d.h = float(n["size"][1].number);
    d.flipX = n["flipX"].boolean;
    d.rotation = float(n["rotation"].number);
    d.opacity = int(n["opacity"].number);
    if (!n["rect"].isNull()) {
        d.rx = float(n["rect"][0].number);
        d.ry = float(n["rect"][1].number);
        d.rw = float(n["rect"][2].number);
        d.rh = float(n["rect"][3].number);
    }
    add(d);
    for (const auto& c : children)
        if (c["z"].number >= 0) collect(c);
}

const eng::DecodedImage* ScenePixels::image(const std::string& file) {
    auto it = images_.find(file);
    // A failed decode is stored as an empty optional, so it is not tried again. Map entries do not
    // move, so pointers handed out stay valid when other images are added.
    if (it == images_.end()) it = images_.emplace(file, eng::decodeImageAsset(file)).first;
    return it->second ? &*it->second : nullptr;
}

Rgba ScenePixels::shotAt(int x, int y) const {
    return pixelOf(shot_, x, y);
}

std::vector<int> ScenePixels::nodesWithImage(const std::string& file) const {
    std::vector<int> out;
    for (size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].image == file) out.push_back(int(i));
    return out;
}

// True means the point lies in the node's area, not that it is opaque: a picture's transparent
// texel also returns true, so callers test alpha. A label counts as solid over its whole box.
bool ScenePixels::texelAt(const DrawnNode& n, float x, float y, Rgba& out) {
    float fx = (x - (n.cx - n.w / 2)) / n.w, fy = (y - (n.cy - n.h / 2)) / n.h;
    if (n.type == "ColorLayer" || n.type == "Label") {
        out = n.type == "ColorLayer" ? Rgba{n.r, n.g, n.b, n.opacity} : Rgba{255, 255, 255, 255};
        return fx >= 0 && fx <= 1 && fy >= 0 && fy <= 1 && out.a > 0;
    }
    if (n.rotation != 0 || fx < 0 || fx > 1 || fy < 0 || fy > 1) {
        // Turned pictures only count as covering their surroundings.
        float reach = std::max(n.w, n.h) / 2;
        // Only the alpha matters to callers here. A 40 by 20 picture has reach 20, so it covers a
        // 40 by 40 square.
        out = {0, 0, 0, 255};
        return n.rotation != 0 && std::abs(x - n.cx) <= reach && std::abs(y - n.cy) <= reach;
    }
    const eng::DecodedImage* img = image(n.image);
    if (!img) return false;
    float rw = n.rw > 0 ? n.rw : float(img->width), rh = n.rh > 0 ? n.rh : float(img->height);
    if (n.flipX) fx = 1 - fx;
    // With ry = 64, rh = 32 and fy = 0.75, ty is 64 + 8 = 72.
    int tx = int(n.rx + fx * rw), ty = int(n.ry + (1 - fy) * rh);  // sheets are y down
    // At fx = 1 a whole image 64 wide gives column 64, one past the last; the clamp makes it 63.
    tx = std::clamp(tx, 0, img->width - 1);
    ty = std::clamp(ty, 0, img->height - 1);
    out = pixelOf(*img, tx, ty);
    return true;
}

// Probes two diagonal neighbours as well, so a point just beside a cover's edge, where colours may
// mix, is also given up. Shades are skipped because check() blends them.
bool ScenePixels::coveredLater(int index, float x, float y) {
    for (size_t k = size_t(index) + 1; k < nodes_.size(); ++k) {
        if (nodes_[k].shade) continue;
        Rgba top;
        for (auto [dx, dy] : {std::pair{0.f, 0.f}, {1.5f, 1.5f}, {-1.5f, -1.5f}})
            if (texelAt(nodes_[k], x + dx, y + dy, top) && top.a > 0) return true;
    }
    return false;
}

// Zero samples means nothing could be judged, yet share() is then 0 too, so look at samples first.
Match ScenePixels::check(int index, float offsetX, float offsetY) {
    Match m;
    if (!loaded()) return m;
    DrawnNode n = nodes_[size_t(index)];
    // A turned picture is not modelled here: it only counts as covering what lies below.
    if (n.rotation != 0) return m;
    constexpr int kGrid = 16;
    for (int i = 0; i < kGrid; ++i)
        for (int j = 0; j < kGrid; ++j) {
            // Keeps to the middle of the box: for a node 160 wide the first column is 12.5 from
            // the left edge and the next ones follow 9 apart.
            float x = n.cx - n.w / 2 + n.w * (0.05f + 0.9f * (i + 0.5f) / kGrid);
            float y = n.cy - n.h / 2 + n.h * (0.05f + 0.9f * (j + 0.5f) / kGrid);
            Rgba want;
            if (!texelAt(n, x, y, want) || want.a < 255) continue;
            // Only flat areas of the picture: filtering blends colours at edges.
            bool flat = true;
            // A neighbour outside the picture fails texelAt(), so points within 1.5 of the border
            // are dropped too.
            for (auto [dx, dy] : {std::pair{1.5f, 0.f}, {-1.5f, 0.f}, {0.f, 1.5f}, {0.f, -1.5f}}) {
                Rgba around;
                if (!texelAt(n, x + dx, y + dy, around) || around.a < 255 ||
                    !near(around, want, 16))
                    flat = false;
            }
            if (!flat) continue;
            if (coveredLater(index, x, y)) continue;
            // Shades drawn later blend over it.
            for (size_t k = size_t(index) + 1; k < nodes_.size(); ++k) {
                Rgba tint;
                if (!nodes_[k].shade || !texelAt(nodes_[k], x, y, tint)) continue;
                const float a = float(tint.a) / 255.0f;
                // Each shade works on the previous result, so draw order matters. A channel of 200
                // under a black tint of alpha 102 (a = 0.4) becomes 120.
                want = {int(std::lround(float(want.r) * (1 - a) + float(tint.r) * a)),
                        int(std::lround(float(want.g) * (1 - a) + float(tint.g) * a)),
                        int(std::lround(float(want.b) * (1 - a) + float(tint.b) * a)), 255};
            }
            // Flips y for the 320-high shot: y = 100 reads row 220.
            int sx = int(x + offsetX), sy = int(320 - (y + offsetY));
            if (sx < 0 || sx >= shot_.width || sy < 0 || sy >= shot_.height) continue;
            // Counted only after every skip, so hidden or off-screen parts do not lower the share.
            ++m.samples;
            if (near(shotAt(sx, sy), want, 28)) ++m.matches;
        }
    return m;
}

}  // namespace glestest
