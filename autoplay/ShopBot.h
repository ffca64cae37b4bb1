// Plays a level of the coffee shop through touches only.
//
// Each time its finger is free it looks at the shop: the waiting customers, their worth and
// patience, their orders, and what stands on the counter. It serves the most valuable waiting
// customer (ties: the one closest to losing patience), building the order one station tap at a
// time in an order the counter accepts (cup, drink, milk, cream, syrup, pastry), then drags the
// cup onto the customer. It only commits to a new customer when the counter allows it; a counter
// that no waiting customer can take goes in the trash.
#pragma once

#include <array>
#include <vector>

#include "autoplay/BotOptions.h"
#include "autoplay/Finger.h"
#include "engine/Geometry.h"
#include "engine/Menu.h"
#include "shop/ShopLayout.h"

class GameplayScene;

namespace autoplay {

class ShopBot {
  public:
    // Where a customer of place 1, 2, 3 stands while waiting.
    static constexpr eng::Point kStandingPoints[3] = {
        shop::standingPoint(0), shop::standingPoint(1), shop::standingPoint(2)};
    // Where the cup rests on the counter; a drag must begin inside its hit area.
    static constexpr eng::Point kCupSpot = shop::kCupSpot;
    static constexpr int kDragSteps = 8;

    explicit ShopBot(BotOptions options = {}) : options_(options) {}

    // Forgets everything about the previous shop (a new level was built).
    void reset();
    // Plans the next gesture on `shop` and queues it on `finger` (which must be free).
    void plan(GameplayScene* shop, Finger& finger);

    // What the bot has done so far (for progress lines and tests).
    struct Stats {
        long taps = 0;
        long drags = 0;
        long trashed = 0;
    };
    const Stats& stats() const { return stats_; }
    // The place (0 to 2) the bot is building an order for, or -1.
    int target() const { return target_; }

  private:
    using Order = std::array<int, 6>;

    // A station the bot can tap: the item code it puts on the counter (0: trash) and a point that
    // hits its picture and no other menu.
    struct StationSpot {
        int code;
        eng::Point tapAt;
    };

    void survey(GameplayScene* shop);
    const StationSpot* stationFor(int code) const;
    int chooseTarget(const GameplayScene* shop, const Order& counter) const;
    void trash(Finger& finger);
    void tapAt(Finger& finger, eng::Point p);
    // True when nothing more than what the order asks for is on the counter.
    static bool fits(const Order& order, const Order& counter);
    static bool empty(const Order& counter);

    BotOptions options_;
    bool surveyed_ = false;
    std::vector<eng::Menu*> menus_;  // every menu of the running scene (non-owning)
    std::vector<StationSpot> stations_;
    eng::Point dragFrom_ = kCupSpot;

    int target_ = -1;
    Order targetOrder_{};
    // Places the bot has given up on until their customer stops waiting.
    std::array<bool, 3> skipped_{};
    // Counter and action of the last gesture, to notice one that changes nothing.
    Order lastCounter_{};
    int lastAction_ = -1;
    int repeats_ = 0;
    Stats stats_;
};

}  // namespace autoplay
