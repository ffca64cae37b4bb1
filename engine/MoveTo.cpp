/*
 * Moves a node in a straight line to a fixed point. The start point is read when the action
 * starts, not when it is created.
 */
#include "engine/Actions.h"

namespace eng {

Ref<MoveTo> MoveTo::create(float duration, Point to) {
    return makeRef<MoveTo>(duration, to);
}

MoveTo::MoveTo(float duration, Point to) : IntervalAction(duration), to_(to) {}

void MoveTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    if (target) from_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (!target_) return;
    // Sets the end point itself, so rounding cannot leave the node beside it.
    if (t >= 1) {
        target_->setPosition(to_);
        return;
    }
    target_->setPosition(from_ + (to_ - from_) * t);
}

}  // namespace eng
