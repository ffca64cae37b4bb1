// Fixed game steps of 1/60 s driven by wall time: the desktop window, the device's render entry and
// the page run as many steps as the time that passed requires, so the game plays at the same speed
// on every display, and after a stall (a slow load, a dragged window) it catches up by at most
// kMaxSteps instead of racing. A host that is handed the time of each frame (a display's frame
// callback) gives it to advanceTo; one that measures the time between its own calls, to advance.
#pragma once

namespace eng {

class FrameClock {
  public:
    static constexpr double kStep = 1.0 / 60.0;
    static constexpr int kMaxSteps = 5;

    // Adds `seconds` of wall time; returns the number of steps due now. Time beyond kMaxSteps
    // steps is dropped.
    int advance(double seconds);
    // The steps due at `nowSeconds` (seconds on one steady clock): those of the time since the
    // previous call, as advance; the first call, and the first after restart(), runs one step.
    int advanceTo(double nowSeconds);
    // Forgets the previous call and any part of a step: the time away (a spell in the background,
    // a new surface) is not played through.
    void restart();
    // Wall time until the next step is due.
    double untilNextStep() const { return kStep - pending_; }

  private:
    double pending_ = 0;
    double last_ = 0;
    bool started_ = false;
};

}  // namespace eng
