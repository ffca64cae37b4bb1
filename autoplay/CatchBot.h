// Plays the cupcake catching mini-game through touches only: it keeps the girl at the belt of the
// cupcake that drops next, tapping that belt's zone only when she is not already there.
//
// Every cupcake takes the same time along its path, so the one that has been on the belts
// longest (the oldest of the field's `fallingEggs`) drops first.
#pragma once

#include "autoplay/BotOptions.h"
#include "autoplay/Finger.h"
#include "engine/Geometry.h"

class EGGameplayScene;

namespace autoplay {

class CatchBot {
  public:
    // Centres of the tap zones of belts 1 (top-left), 2 (top-right), 3 (bottom-left) and
    // 4 (bottom-right).
    static constexpr eng::Point kZoneCentres[4] = {{105, 250}, {375, 250}, {105, 110}, {375, 110}};

    explicit CatchBot(BotOptions options = {}) : options_(options) {}

    void reset() {}
    void plan(EGGameplayScene* field, Finger& finger);
    // The belt (1 to 4) of the cupcake that drops next, or 0 when the belts are empty.
    static int nextBelt(const EGGameplayScene* field);

    long moves() const { return moves_; }

  private:
    BotOptions options_;
    long moves_ = 0;
};

}  // namespace autoplay
