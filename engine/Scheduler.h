// The scheduler: per-frame and interval callbacks of nodes, in the order they were scheduled.
//
// Every unpaused frame the scheduler advances each timer by the frame's time. An interval timer
// fires each time its accumulated time reaches the interval (the remainder carries over, so it does
// not drift: over T seconds a timer of interval I fires T/I times, give or take one). The callback
// receives the interval's worth of elapsed time. A per-frame timer (interval 0) fires once per
// frame with the frame's time. Timers that fall due in the same frame run in the order they were
// scheduled. A timer scheduled during a frame starts counting on the next frame. A callback may
// unschedule itself or others, schedule new ones, or remove its own node, safely. Intervals shorter
// than one frame fire at most once per frame.
#pragma once

#include <vector>

#include "engine/Node.h"

namespace eng {

class Scheduler {
  public:
    static Scheduler& get();
    void schedule(Node* target, TimerCallback cb, float interval);
    void unschedule(Node* target, TimerCallback cb);
    void unscheduleAll(Node* target);
    bool isScheduled(const Node* target, TimerCallback cb) const;
    // Timers of a node not on stage are held: they keep their time and do not fire.
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void update(float dt);
    // Live timers (for tests and snapshots).
    int timerCount() const;
    int timerCount(const Node* target) const;
    // Callbacks the last update fired, nested updates included (for tests: no interval, however
    // damaged, makes a timer fire more than once a frame).
    int firedInLastUpdate() const { return fired_; }

    struct Timer {
        Node* target;  // retained while firing
        TimerCallback cb;
        float interval;
        double elapsed = 0;
        bool alive = true;
        bool fresh = true;  // scheduled during the current frame
        bool paused = false;
        bool isUpdate = false;  // calls target->update(dt)
    };

  private:
    std::vector<Timer> timers_;
    bool updating_ = false;
    int fired_ = 0;
};

}  // namespace eng
