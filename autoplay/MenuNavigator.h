// Finds its way from the title menu to a game through taps, so a bot can be left alone with the
// app: title menu → chooser → shop (continuing a saved run when there is one, else a new normal
// or hard run), or title menu → mini-game menu → instructions → play field. After a run ends it
// finds its way back through the high-score table to start the next run.
//
// It waits a moment on every new screen before it taps, as a person would, and taps again if the
// screen is still there a while later (a tap that came before the screen was ready).
#pragma once

#include <string>

#include "autoplay/BotOptions.h"
#include "autoplay/Finger.h"

namespace eng {
class Node;
}

namespace autoplay {

class MenuNavigator {
  public:
    // Frames to wait on a new screen before tapping; frames before tapping again.
    static constexpr int kSettleFrames = 30;
    static constexpr int kRetryFrames = 180;

    MenuNavigator(Route route, bool hard) : route_(route), hard_(hard) {}
    Route route() const { return route_; }

    // A new screen is on stage.
    void reset() { frames_ = 0; }
    // Called once per frame while the finger is free on a screen no bot plays.
    void plan(eng::Node* screen, Finger& finger);
    // The menu item the route taps on this screen ("" for none).
    std::string choice(const std::string& screenClass) const;

  private:
    Route route_;
    bool hard_;
    int frames_ = 0;
};

}  // namespace autoplay
