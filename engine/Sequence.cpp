/*
 * Runs actions one after another, with current_ marking the one in progress. startWithTarget() has
 * to come first, since step() returns its time untouched until then. A finished action is stopped
 * before its successor starts, and the time it left over flows on within the same call.
 */
#include "engine/Actions.h"

namespace eng {

Ref<Sequence> Sequence::create(std::initializer_list<Ref<Action>> steps) {
    return makeRef<Sequence>(std::vector<Ref<Action>>(steps));
}

Sequence::Sequence(std::vector<Ref<Action>> steps) {
    for (Ref<Action>& s : steps)
        if (s) steps_.push_back(s);
}

void Sequence::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    current_ = 0;
    started_ = true;
    if (!steps_.empty()) steps_[0]->startWithTarget(target);
}

float Sequence::step(float dt) {
    if (!started_) return dt;
    // Keep the steps alive even if a callback drops the last reference to this sequence.
    Ref<Sequence> self(this);
    while (current_ < steps_.size()) {
        Ref<Action> now = steps_[current_];
        const float left = now->step(dt);
        if (!target_ || !started_) return 0;  // a callback stopped us
        if (!now->isDone()) return 0;
        now->stop();
        ++current_;
        if (current_ < steps_.size()) steps_[current_]->startWithTarget(target_);
        // If a step returns 0.2 unused out of 0.5, the next one advances by 0.2 in this same call.
        dt = left;
    }
    return dt;
}

bool Sequence::isDone() const {
    return current_ >= steps_.size();
}

void Sequence::stop() {
    // Only the current step needs stopping: step() already stopped the earlier ones, and the later
    // ones have not started.
    if (started_ && current_ < steps_.size()) steps_[current_]->stop();
    started_ = false;
    Action::stop();
}

float Sequence::duration() const {
    float total = 0;
    for (const Ref<Action>& s : steps_) total += s->duration();
    return total;
}

}  // namespace eng
