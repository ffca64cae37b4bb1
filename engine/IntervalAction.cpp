/*
 * Tracks elapsed time and passes update() the finished fraction, capped at 1.
 */
#include <algorithm>

#include "engine/Actions.h"

namespace eng {

IntervalAction::IntervalAction(float duration) : duration_(std::max(0.0f, duration)) {}

void IntervalAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    firstStep_ = true;
}

float IntervalAction::step(float dt) {
    firstStep_ = false;
    elapsed_ += dt;
    // A zero duration finishes at once instead of dividing by zero.
    const double t = duration_ > 0 ? std::min(1.0, elapsed_ / duration_) : 1.0;
    update(float(t));
    // With duration 0.5 and 0.75 elapsed, 0.25 is handed back as left over.
    if (elapsed_ >= duration_) return float(elapsed_ - duration_);
    return 0;
}

}  // namespace eng
