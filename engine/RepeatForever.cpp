#include "engine/Actions.h"

namespace eng {

Ref<RepeatForever> RepeatForever::create(Action* inner) {
    return makeRef<RepeatForever>(inner);
}

RepeatForever::RepeatForever(Action* inner) : inner_(inner) {}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

float RepeatForever::step(float dt) {
    if (!inner_ || !target_) return 0;
    Ref<RepeatForever> self(this);
    // Each pass restarts the inner action and hands it the time the last pass left over. A pass
    // that takes no time runs once per frame, never in a tight loop.
    for (int passes = 0; passes < 1000; ++passes) {
        const float left = inner_->step(dt);
        if (!target_) return 0;  // stopped from a callback
        if (!inner_->isDone()) return 0;
        inner_->startWithTarget(target_);
        if (left <= 0 || inner_->duration() <= 0) return 0;
        dt = left;
    }
    return 0;
}

void RepeatForever::stop() {
    if (inner_ && target_) inner_->stop();
    Action::stop();
}

}  // namespace eng
