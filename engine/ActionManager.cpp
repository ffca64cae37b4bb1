/*
 * Steps a shared list of running actions by index, once per update. An action's callback may add,
 * remove or update again in the middle of that loop, so a removal only clears the entry's alive
 * flag, and dead entries are erased once no update is running. Stopped actions are told so last,
 * when the list can already take further calls.
 */
#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Actions.h"

namespace eng {

// Drops the finished entries. The actions are released only once the list is whole again: a
// callback may own nodes whose destructors come back here.
void ActionManager::compact() {
    std::vector<Ref<Action>> released;
    for (Entry& e : entries_)
        if (!e.alive) released.push_back(std::move(e.action));
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const Entry& x) { return !x.alive; }),
        entries_.end());
}

void ActionManager::add(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Ref<Action> keep(action);
    // The same action started again restarts in place of its old run.
    for (Entry& e : entries_)
        if (e.alive && e.action.get() == action) e.alive = false;
    action->startWithTarget(target);
    Entry e{keep, target};
    e.paused = paused;
    // An action added from a callback waits for the next update. The loop's fixed count already
    // leaves it out, but a nested update counts it, and this flag makes that one skip it.
    e.fresh = updating_;
    entries_.push_back(std::move(e));
    if (!updating_) compact();
}

void ActionManager::remove(Action* action) {
    std::vector<Ref<Action>> stopped;
    for (Entry& e : entries_) {
        if (e.alive && e.action.get() == action) {
            e.alive = false;
            stopped.push_back(e.action);
        }
    }
    // The references in stopped keep the actions alive through this, and stop() then runs on a
    // list that is no longer being walked.
    if (!updating_) compact();
    for (Ref<Action>& a : stopped) a->stop();
}

void ActionManager::removeAll(Node* target) {
    std::vector<Ref<Action>> stopped;
    for (Entry& e : entries_) {
        if (e.alive && e.target == target) {
            e.alive = false;
            stopped.push_back(e.action);
        }
    }
    if (!updating_) compact();
    for (Ref<Action>& a : stopped) a->stop();
}

void ActionManager::forgetTarget(Node* target) {
    for (Entry& e : entries_)
        if (e.target == target) e.alive = false;
    if (!updating_) compact();
}

int ActionManager::count(const Node* target) const {
    return int(std::count_if(entries_.begin(), entries_.end(),
                             [target](const Entry& e) { return e.alive && e.target == target; }));
}

// Marks only the entries present now; a later add brings its own paused value.
void ActionManager::pauseTarget(Node* target) {
    for (Entry& e : entries_)
        if (e.target == target) e.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    for (Entry& e : entries_)
        if (e.target == target) e.paused = false;
}

void ActionManager::update(float dt) {
    const bool nested = updating_;
    updating_ = true;
    // Entries appended during the loop lie beyond this count, and none are erased while updating_
    // is set, so each index stays valid.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (!entries_[i].alive || entries_[i].paused || entries_[i].fresh) continue;
        // The node and the action stay alive while the action steps, whatever its callbacks do.
        Ref<Action> action = entries_[i].action;
        Ref<Node> target(entries_[i].target);
        action->step(dt);
        // Looked up by index again because the step may have grown the vector. An entry that died
        // during the step is left alone: remove has already stopped it, or add has restarted the
        // same action in a newer entry.
        if (entries_[i].alive && action->isDone()) {
            entries_[i].alive = false;
            action->stop();
        }
    }
    if (nested) return;
    updating_ = false;
    for (Entry& e : entries_) e.fresh = false;
    compact();
}

}  // namespace eng
