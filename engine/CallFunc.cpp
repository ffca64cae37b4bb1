/*
 * Runs a callback once per start and hands each step's time back unspent.
 */
#include "engine/Actions.h"

namespace eng {

Ref<CallFunc> CallFunc::create(std::function<void(Node*)> fn) {
    return makeRef<CallFunc>(std::move(fn));
}

CallFunc::CallFunc(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}

void CallFunc::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

float CallFunc::step(float dt) {
    if (done_) return dt;
    done_ = true;
    // The callback may drop the last references to the node or this action; these keep both alive.
    Ref<Node> keep(target_);
    Ref<CallFunc> self(this);
    if (fn_) fn_(target_);
    return dt;
}

}  // namespace eng
