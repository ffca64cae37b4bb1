/*
 * Collects the frames of an animation in playing order, each with a reference to its texture.
 */
#include "engine/Actions.h"

namespace eng {

Ref<Animation> Animation::create() {
    return makeRef<Animation>();
}

void Animation::addSpriteFrame(Texture* texture, Rect rect) {
    frames_.push_back(SpriteFrame{Ref<Texture>(texture), rect});
}

}  // namespace eng
