// Checks a screenshot of the window against the snapshot of the same frame: for a node that draws
// an image, the screenshot must show the image's own colours where the node is. Sample points that
// a later-drawn node covers, and points on the image's edges, are left out.
#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/runner/JsonReader.h"
#include "tests/sdl/SdlFixture.h"

namespace sdltest {

struct DrawnNode {
    std::string type, image;
    float rx = 0, ry = 0, rw = 0, rh = 0;  // sheet rectangle (or the whole image)
    float cx = 0, cy = 0, w = 0, h = 0;    // on screen, design points
    bool flipX = false;
    float rotation = 0;
    int opacity = 255;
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
    ~ScenePixels();
    bool loaded() const { return shot_ != nullptr; }

    // Nodes drawing `image`, in draw order.
    std::vector<int> nodesWithImage(const std::string& image) const;
    // How much of node `index` shows its own image's colours where the snapshot places it. A
    // node displaced by `offset` design points is checked at that place instead.
    Match check(int index, float offsetX = 0, float offsetY = 0);
    const DrawnNode& node(int index) const { return nodes_[size_t(index)]; }
    Rgba shotAt(int x, int y) const;

  private:
    SDL_Surface* image(const std::string& file);
    // The image's texel that node n draws at design point (x, y); false outside its picture.
    bool texelAt(const DrawnNode& n, float x, float y, Rgba& out);
    void collect(const runner_test::Json& node);

    SDL_Surface* shot_ = nullptr;
    std::string assets_;
    std::vector<DrawnNode> nodes_;
    std::map<std::string, SDL_Surface*> images_;
};

}  // namespace sdltest
