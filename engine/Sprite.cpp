/*
 * Builds nodes that show a rectangle of a texture and turns each into one quad for the draw list.
 * When a texture is found, the factories meet in createWithTexture(), which runs init() before
 * filling in the picture. setTextureRect() changes rect_ and contentSize_ together, so the other
 * setters go through it, and draw() reads the result.
 */
#include "engine/Sprite.h"

#include "engine/TextureCache.h"

namespace eng {

Ref<Sprite> Sprite::create(const std::string& file) {
    Texture* texture = TextureCache::get().addImage(file);
    if (texture) return createWithTexture(texture);
    // A missing picture leaves an empty sprite so the screen still builds; the cache has already
    // reported the file.
    Ref<Sprite> sprite = makeRef<Sprite>();
    if (!sprite->init()) return nullptr;
    return sprite;
}

Ref<Sprite> Sprite::create(const std::string& file, Rect rect) {
    Texture* texture = TextureCache::get().addImage(file);
    if (texture) return createWithTexture(texture, rect);
    // The rectangle is dropped along with the missing image, so a later setTexture() finds rect_
    // empty and takes the whole picture.
    Ref<Sprite> sprite = makeRef<Sprite>();
    if (!sprite->init()) return nullptr;
    return sprite;
}

Ref<Sprite> Sprite::createWithTexture(Texture* texture, Rect rect) {
    Ref<Sprite> sprite = makeRef<Sprite>();
    if (!sprite->init()) return nullptr;
    sprite->texture_ = texture;
    sprite->setTextureRect(rect);
    return sprite;
}

Ref<Sprite> Sprite::createWithTexture(Texture* texture) {
    Rect whole;
    if (texture) whole = Rect(0, 0, float(texture->width()), float(texture->height()));
    return createWithTexture(texture, whole);
}

Sprite::Sprite() {
    anchor_ = {0.5f, 0.5f};
}

void Sprite::setTexture(Texture* t) {
    texture_ = t;
    // A rectangle already chosen survives a change of texture: 32 x 32 stays 32 x 32 on a 64 x 64
    // image.
    if (t && rect_.size.width == 0 && rect_.size.height == 0)
        setTextureRect(Rect(0, 0, float(t->width()), float(t->height())));
}

void Sprite::setTextureRect(Rect rect) {
    rect_ = rect;
    contentSize_ = rect.size;
}

void Sprite::setDisplayFrame(const SpriteFrame& frame) {
    texture_ = frame.texture;
    setTextureRect(frame.rect);
}

SpriteFrame Sprite::displayFrame() const {
    return SpriteFrame{texture_, rect_};
}

void Sprite::draw(DrawList& out, const Transform& nodeToWorld) {
    // Without a texture no command is queued.
    if (!texture_) return;
    DrawCommand cmd = contentQuad(DrawCommand::Kind::Quad, nodeToWorld);
    cmd.texture = texture_.get();
    cmd.texRect = rect_;
    cmd.flipX = flipX_;
    out.commands.push_back(std::move(cmd));
}

}  // namespace eng
