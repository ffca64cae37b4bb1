// Textures, sprites cut from images or sheet rectangles, and sprite batches.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace eng {

// An image loaded by the texture cache at a content scale (engine/ContentScale.h): its file holds
// scale pixels per design point, and its size and every rectangle cut from it are in points.
// A backend keeps its own GPU data keyed by `id`, which no other texture of the process ever
// has (not even one born at a dead one's address), and uploads it again when `generation`
// changes (the cache reloads every texture after the drawing surface was re-created).
class Texture : public RefCounted {
  public:
    // pixelWidth and pixelHeight: the image file's size, whole multiples of scale.
    Texture(std::string file, std::string path, int pixelWidth, int pixelHeight, int scale = 1);
    ~Texture() override;
    const std::string& file() const { return file_; }  // the name the game asked for
    // Its asset path, where it was found (read it through FileLocator::readBytes).
    const std::string& path() const { return path_; }
    // Size in points.
    int width() const { return pixelWidth_ / scale_; }
    int height() const { return pixelHeight_ / scale_; }
    Size size() const { return Size(float(width()), float(height())); }
    // The image file's own size, and its pixels per point.
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    int scale() const { return scale_; }
    unsigned generation() const { return generation_; }
    void bumpGeneration() { ++generation_; }
    using Id = unsigned long long;
    Id id() const { return id_; }

    // A picture drawn from atlas pages (engine/AtlasMap.h): the pages, textures of their own, and
    // where the picture's pieces stand in them, all in points.
    struct Piece {
        Rect rect;     // in the picture (top-left origin)
        int page = 0;  // index into pages()
        Point inPage;  // its top-left corner in the page
    };
    void placeOnPages(std::vector<Ref<Texture>> pages, std::vector<Piece> pieces);
    const std::vector<Ref<Texture>>& pages() const { return pages_; }
    bool onPage() const { return !pages_.empty(); }
    const std::vector<Piece>& pieces() const { return pieces_; }
    // The texture that `rect` of this one (an empty rect: all of it) is drawn from, and the
    // rectangle there: a page when one piece holds the rectangle, else this texture itself.
    const Texture* drawnFrom(Rect rect, Rect& inSource) const;
    // A page's opaque white pixel, from which colour quads are drawn: its centre in points.
    void setWhite(Point centre) { white_ = centre; }
    std::optional<Point> white() const { return white_; }
    // The bytes of its pixels that a renderer holds: none for a picture drawn from a page.
    size_t pixelBytes() const {
        return onPage() ? 0 : size_t(pixelWidth_) * size_t(pixelHeight_) * 4;
    }

  private:
    Id id_;
    std::string file_, path_;
    int pixelWidth_, pixelHeight_, scale_;
    unsigned generation_ = 1;
    std::vector<Ref<Texture>> pages_;
    std::vector<Piece> pieces_;
    std::optional<Point> white_;
};

// A texture and a rectangle in it (points, top-left origin).
struct SpriteFrame {
    Ref<Texture> texture;
    Rect rect;
};

class Sprite : public Node {
  public:
    // A sprite of the whole image. Missing file: a sprite with no texture and size 0 x 0 (the
    // texture cache reports the missing file once on standard error).
    static Ref<Sprite> create(const std::string& file);
    // A sprite of one sheet rectangle of the image.
    static Ref<Sprite> create(const std::string& file, Rect rect);
    static Ref<Sprite> createWithTexture(Texture* texture, Rect rect);
    static Ref<Sprite> createWithTexture(Texture* texture);
    Sprite();
    const char* typeName() const override { return "Sprite"; }

    Texture* getTexture() const { return texture_.get(); }
    void setTexture(Texture* t);
    // Changes the picture to another rectangle of the same texture; the content size follows.
    void setTextureRect(Rect rect);
    Rect getTextureRect() const { return rect_; }
    void setDisplayFrame(const SpriteFrame& frame);
    SpriteFrame displayFrame() const;
    void setFlipX(bool flip) { flipX_ = flip; }  // [false]
    bool isFlipX() const { return flipX_; }

    void draw(DrawList& out, const Transform& nodeToWorld) override;

  protected:
    Ref<Texture> texture_;
    Rect rect_;
    bool flipX_ = false;
};

// Draws all its children (sprites of its own texture) as one run. It takes only Sprites that use
// its texture: any other child is refused, with a message on standard error.
class SpriteBatch : public Node {
  public:
    static Ref<SpriteBatch> create(const std::string& file);
    static Ref<SpriteBatch> createWithTexture(Texture* texture);
    SpriteBatch();
    const char* typeName() const override { return "SpriteBatch"; }
    Texture* getTexture() const { return texture_.get(); }
    void visit(DrawList& out, const Transform& parentToWorld) override;

  protected:
    bool acceptsChild(const Node* child) const override;

  private:
    Ref<Texture> texture_;
    int batchId_;
};

}  // namespace eng
