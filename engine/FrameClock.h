// Fixed game steps of 1/60 s driven by wall time: the desktop window and the device's render entry
// run as many steps as the time that passed requires, so the game plays at the same speed on every
// display, and after a stall (a slow load, a dragged window) it catches up by at most kMaxSteps
// instead of racing.
#pragma once

namespace eng {

class FrameClock {
  public:
    static constexpr double kStep = 1.0 / 60.0;
    static constexpr int kMaxSteps = 5;

    // Adds `seconds` of wall time; returns the number of steps due now. Time beyond kMaxSteps
    // steps is dropped.
    int advance(double seconds);
    // Wall time until the next step is due.
    double untilNextStep() const { return kStep - pending_; }

  private:
    double pending_ = 0;
};

}  // namespace eng
