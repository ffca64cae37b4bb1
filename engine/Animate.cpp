/*
 * Turns the progress of the action into a frame number and shows that frame on the sprite,
 * touching the sprite only when the number changes. Starting records the frame on display, so that
 * stop can put it back if the animation asks for it.
 */
#include <algorithm>

#include "engine/Actions.h"

namespace eng {

Ref<Animate> Animate::create(Animation* animation) {
    return makeRef<Animate>(animation);
}

Animate::Animate(Animation* animation)
    : IntervalAction(animation ? float(animation->frames().size()) * animation->delayPerUnit()
                               : 0.0f),
      animation_(animation) {}

void Animate::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    shown_ = -1;
    if (auto* sprite = dynamic_cast<Sprite*>(target)) original_ = sprite->displayFrame();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite || !animation_ || animation_->frames().empty()) return;
    const int n = int(animation_->frames().size());
    // With 4 frames, t = 0.5 gives 2, while t = 1 gives 4, which the clamp brings back to 3.
    const int index = std::clamp(int(t * float(n)), 0, n - 1);
    if (index == shown_) return;
    shown_ = index;
    sprite->setDisplayFrame(animation_->frames()[size_t(index)]);
}

void Animate::stop() {
    if (animation_ && animation_->restoreOriginalFrame())
        if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setDisplayFrame(original_);
    // Comes after the restore, because it clears target_.
    IntervalAction::stop();
}

}  // namespace eng
