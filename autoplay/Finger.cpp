/*
 * Keeps gestures as a queue of events, each with the number of frames that must pass after it.
 * Queuing sends nothing; beforeFrame() sends events until one asks for a wait.
 */
#include "autoplay/Finger.h"

namespace autoplay {

void Finger::tap(eng::Point p) {
    events_.push_back({Kind::Down, p, 1});
    events_.push_back({Kind::Up, p, 1});
}

void Finger::drag(eng::Point from, eng::Point to, int steps) {
    // A count below 1 becomes one step, which avoids dividing by zero in callers' place and still
    // moves the finger to the end point.
    if (steps < 1) steps = 1;
    events_.push_back({Kind::Down, from, 0});
    for (int s = 1; s <= steps; ++s) {
        float t = float(s) / float(steps);
        events_.push_back({Kind::Move, from + (to - from) * t, 1});
    }
    events_.push_back({Kind::Up, to, 1});
}

void Finger::rest(int frames) {
    if (frames > 0) events_.push_back({Kind::Rest, {}, frames});
}

void Finger::send(const Event& e) {
    switch (e.kind) {
        case Kind::Down:
            sink_.began(kTouchId, e.at);
            down_ = true;
            last_ = e.at;
            break;
        case Kind::Move:
            sink_.moved(kTouchId, e.at);
            last_ = e.at;
            break;
        case Kind::Up:
            sink_.ended(kTouchId, e.at);
            down_ = false;
            break;
        case Kind::Rest:
            break;
    }
}

bool Finger::beforeFrame() {
    // After an event with framesAfter 3, the next two calls return true and the third sends the
    // following event.
    if (wait_ > 0) {
        --wait_;
        if (wait_ > 0) return true;
    }
    while (!events_.empty()) {
        Event e = events_.front();
        events_.pop_front();
        send(e);
        if (e.framesAfter > 0) {
            // This frame is the first of the ones to let pass.
            wait_ = e.framesAfter;
            return true;
        }
    }
    return false;
}

void Finger::cancel() {
    events_.clear();
    wait_ = 0;
    // Clearing the queue also dropped the pending Up, so the lift has to be sent here.
    if (down_) {
        sink_.ended(kTouchId, last_);
        down_ = false;
    }
}

}  // namespace autoplay
