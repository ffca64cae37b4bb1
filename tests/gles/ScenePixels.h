// Checks a screenshot of the window against the snapshot of the same frame: for a node that draws
// an image, the screenshot must show the image's own colours where the node is. Sample points that
// a later-drawn node covers, and points on the image's edges, are left out.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Node.h"
#include "tests/gles/Pixels.h"
#include "tests/runner/JsonReader.h"

namespace glestest {

struct DrawnNode {
    std::string type, image;
    float rx = 0, ry = 0, rw = 0, rh = 0;  // sheet rectangle (or the whole image)
    float cx = 0, cy = 0, w = 0, h = 0;    // on screen, design points
    bool flipX = false;
    float rotation = 0;
    int opacity = 255;
    // A colour layer seen through (known colour, opacity below 255): it tints what lies below
    // instead of covering it. Only the scene graph tells the colour.
    bool shade = false;
    int r = 255, g = 255, b = 255;
};

struct Match {
    int samples = 0, matches = 0;
    double share() const { return samples ? double(matches) / samples : 0; }
};

class ScenePixels {
  public:
    // `shot`: a screenshot taken at scale 1 (480 x 320); `snapshot`: the runner's dump.
    ScenePixels(const std::string& shotPath, const runner_test::Json& snapshot,
                const std::string& assetsDir);
    // The same for pixels already in memory (rows top first).
    ScenePixels(eng::DecodedImage shot, const runner_test::Json& snapshot,
                const std::string& assetsDir);
    // Pixels in memory and the scene graph itself in place of its snapshot (for a process that
    // drew the frame).
    ScenePixels(eng::DecodedImage shot, const eng::Node* root);
    bool loaded() const { return shot_.width > 0; }

    // Nodes drawing `image`, in draw order.
    std::vector<int> nodesWithImage(const std::string& image) const;
    // How much of node `index` shows its own image's colours where the snapshot places it. A
    // node displaced by `offset` design points is checked at that place instead.
    Match check(int index, float offsetX = 0, float offsetY = 0);
    const DrawnNode& node(int index) const { return nodes_[size_t(index)]; }
    int nodeCount() const { return int(nodes_.size()); }
    // Whether a node drawn after `index` covers the design point (x, y).
    bool coveredLater(int index, float x, float y);
    Rgba shotAt(int x, int y) const;

  private:
    const eng::DecodedImage* image(const std::string& file);
    // The image's texel that node n draws at design point (x, y); false outside its picture.
    bool texelAt(const DrawnNode& n, float x, float y, Rgba& out);
    void collect(const runner_test::Json& node);
    void collect(const eng::Node* node);
    void add(const DrawnNode& d);

    eng::DecodedImage shot_;
    std::string assets_;
    std::vector<DrawnNode> nodes_;
    std::map<std::string, std::optional<eng::DecodedImage>> images_;
};

}  // namespace glestest
