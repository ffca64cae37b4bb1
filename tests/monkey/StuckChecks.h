// The ways a game can be stuck while every value in it still looks sound, checked after every
// frame:
//
// - paused with no way back: the scene manager is paused, the app is not in the background, and
//   no pause overlay with a resume control a finger can reach is shown (this, the title menu's
//   buttons and the held item are looked at every half second, the rest at every frame);
// - a screen whose own timer should have moved it on, after the time the screen itself gives
//   (ScreenInput::movesOnAfter: the splash, the results, the mini-game's level-up, both game
//   overs), counted in unpaused game time; and the title menu's buttons 4 s after it opens;
// - a level whose clock has stopped while nobody paused it: the shop's clock that has not moved
//   for a quarter of a second of unpaused time, the mini-game's field that neither spawns nor
//   waits out a miss;
// - a menu that still holds a touch that has ended (an item stays highlighted with no finger
//   down): it refuses every later tap.
//
// The monkey also asks, before it taps its way out of a long stay, whether the player could leave
// the screen at all (`findWayOut`).
#pragma once

#include <string>

#include "engine/Geometry.h"

namespace eng {
class Node;
}

namespace monkey {

class StuckChecks {
  public:
    // Half a second of unpaused time past a screen's own timer before it counts as stuck: its
    // timer fires within a frame of the interval, and the change it asks for lands a frame later.
    static constexpr double kTimerSlackSeconds = 0.5;
    // Unpaused time the shop's clock (a tick every 0.1 s) may stand still.
    static constexpr double kClockStillSeconds = 0.25;
    // The checks that walk the scene's menus (the pause overlay, the title menu's buttons, a held
    // item) look every this many frames.
    static constexpr long kLookEveryFrames = 30;

    // After a frame; false with `why` set when the game is stuck. `inBackground`: the host has
    // the app in the background, so a pause without an overlay is the app's own.
    bool afterFrame(bool inBackground, std::string& why);

    // A way the player could leave the running screen: an enabled, shown menu item of a running
    // menu with a point on the screen that no other menu claims first. Sets `at` to that point and
    // `name` to the item's text or image.
    static bool findWayOut(eng::Point& at, std::string& name);

  private:
    bool checkPause(bool inBackground, std::string& why) const;
    bool checkScreenTimers(std::string& why) const;
    bool checkTitleButtons(std::string& why) const;
    bool checkLevelClock(std::string& why);
    static bool checkMenuTouches(std::string& why);

    const eng::Node* screen_ = nullptr;  // the running screen layer at the last frame
    std::string screenClass_;
    double arrivedAt_ = 0;  // game time when it came on stage
    float clock_ = 0;       // the shop's clock as last seen
    double clockMovedAt_ = 0;
};

}  // namespace monkey
