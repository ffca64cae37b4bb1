/*
 * Keeps one ordered list of timers, matched by target and callback, and fires the due ones from
 * update. While an update runs, unscheduling only clears alive and new entries are appended as
 * fresh, so the loop's indices stay valid; the outermost update erases the dead entries and clears
 * fresh when it ends.
 */
#include "engine/Scheduler.h"

#include <algorithm>

namespace eng {

void Scheduler::schedule(Node* target, TimerCallback cb, float interval) {
    if (!target) return;
    // A null callback stands for the per-frame update, fired through target->update.
    const bool isUpdate = cb == nullptr;
    if (interval < 0) interval = 0;
    for (Timer& t : timers_) {
        if (t.alive && t.target == target && t.cb == cb && t.isUpdate == isUpdate) {
            // Rescheduling keeps the timer's place in the order and the time it has gathered.
            t.interval = interval;
            return;
        }
    }
    Timer t{target, cb, interval};
    // A nested update takes its own count, which includes timers just added by the outer one; this
    // flag still holds them back.
    t.fresh = updating_;
    // A timer for a node that is not running stays silent until resumeTarget.
    t.paused = !target->isRunning();
    t.isUpdate = isUpdate;
    timers_.push_back(t);
}

void Scheduler::unschedule(Node* target, TimerCallback cb) {
    const bool isUpdate = cb == nullptr;
    for (Timer& t : timers_)
        if (t.alive && t.target == target && t.cb == cb && t.isUpdate == isUpdate) t.alive = false;
    // Erasing during an update would shift entries under its loop, so dead ones stay until it
    // ends.
    if (!updating_)
        timers_.erase(
            std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.alive; }),
            timers_.end());
}

void Scheduler::unscheduleAll(Node* target) {
    for (Timer& t : timers_)
        if (t.target == target) t.alive = false;
    if (!updating_)
        timers_.erase(
            std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.alive; }),
            timers_.end());
}

bool Scheduler::isScheduled(const Node* target, TimerCallback cb) const {
    const bool isUpdate = cb == nullptr;
    for (const Timer& t : timers_)
        if (t.alive && t.target == target && t.cb == cb && t.isUpdate == isUpdate) return true;
    return false;
}

void Scheduler::pauseTarget(Node* target) {
    for (Timer& t : timers_)
        if (t.target == target) t.paused = true;
}

void Scheduler::resumeTarget(Node* target) {
    for (Timer& t : timers_)
        if (t.target == target) t.paused = false;
}

void Scheduler::update(float dt) {
    const bool nested = updating_;
    updating_ = true;
    if (!nested) fired_ = 0;
    // Timers added by callbacks land past `count` and are marked fresh, so they wait a frame.
    const size_t count = timers_.size();
    for (size_t i = 0; i < count; ++i) {
        // Index, not reference: a callback may grow the vector.
        if (!timers_[i].alive || timers_[i].paused || timers_[i].fresh) continue;
        float arg = dt;
        if (timers_[i].interval > 0) {
            timers_[i].elapsed += dt;
            if (timers_[i].elapsed < timers_[i].interval) continue;
            // Carrying the remainder keeps the average rate: interval 0.5 with elapsed 0.51 fires
            // and keeps 0.01.
            timers_[i].elapsed -= timers_[i].interval;
            // At most one fire per frame: an interval shorter than a frame must not pile up.
            if (timers_[i].elapsed > timers_[i].interval) timers_[i].elapsed = timers_[i].interval;
            // An interval timer's callback receives its interval, not the time really elapsed.
            arg = timers_[i].interval;
        }
        Node* target = timers_[i].target;
        const TimerCallback cb = timers_[i].cb;
        const bool isUpdate = timers_[i].isUpdate;
        // Holds the target through the call, even if the callback removes it from its parent.
        Ref<Node> keep(target);
        ++fired_;
        if (isUpdate)
            target->update(arg);
        else
            (target->*cb)(arg);
    }
    // The outer loop is still indexing the list, so only the outermost update may compact it.
    if (nested) return;
    updating_ = false;
    timers_.erase(
        std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.alive; }),
        timers_.end());
    for (Timer& t : timers_) t.fresh = false;
}

int Scheduler::timerCount() const {
    // Entries unscheduled during an update are still in the list, so size() could count too many.
    return int(
        std::count_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.alive; }));
}

int Scheduler::timerCount(const Node* target) const {
    return int(std::count_if(timers_.begin(), timers_.end(),
                             [target](const Timer& t) { return t.alive && t.target == target; }));
}

}  // namespace eng
