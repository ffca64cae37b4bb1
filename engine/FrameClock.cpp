/*
 * Turns elapsed wall time into whole game steps and carries the remainder over in pending_.
 */
#include "engine/FrameClock.h"

namespace eng {

int FrameClock::advance(double seconds) {
    if (seconds > 0) pending_ += seconds;
    int steps = 0;
    while (pending_ >= kStep && steps < kMaxSteps) {
        pending_ -= kStep;
        ++steps;
    }
    // From 0.2 s, five steps run and the remaining 0.117 s is dropped; a remainder shorter than
    // one step is kept.
    if (steps == kMaxSteps && pending_ >= kStep) pending_ = 0;  // a stall: do not race to catch up
    return steps;
}

int FrameClock::advanceTo(double nowSeconds) {
    const double seconds = started_ ? nowSeconds - last_ : kStep;
    last_ = nowSeconds;
    started_ = true;
    return advance(seconds);
}

void FrameClock::restart() {
    *this = FrameClock();
}

}  // namespace eng
