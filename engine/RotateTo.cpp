/*
 * Turns a node to an absolute angle by fixing the start and signed difference in startWithTarget,
 * then interpolating in update.
 */
#include <cmath>

#include "engine/Actions.h"

namespace eng {

Ref<RotateTo> RotateTo::create(float duration, float degrees) {
    return makeRef<RotateTo>(duration, degrees);
}

RotateTo::RotateTo(float duration, float degrees) : IntervalAction(duration), to_(degrees) {}

void RotateTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    if (!target) return;
    from_ = target->getRotation();
    // Turn the short way round.
    float diff = std::fmod(to_ - from_, 360.0f);
    if (diff > 180) diff -= 360;
    // From 350 to 10, fmod gives -340, which becomes +20, so the turn ends at 370.
    if (diff < -180) diff += 360;
    delta_ = diff;
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(from_ + delta_ * t);
}

}  // namespace eng
