// Where everything stands in the coffee shop: the stations, their hard-mode arrangements and the
// background of each shop type (common/ShopStations.h, shared with the results screen's still),
// the customer places and their bubbles, the counter's spots, the customers' walks, the HUD and
// the pictures' rectangles in their sheets. The shop builds its level from these tables, and the
// bot and the tests aim with them.
#pragma once

#include <vector>

#include "common/ShopStations.h"
#include "engine/Geometry.h"

namespace shop {

// ---------------------------------------------------------------------------------------------
// The customer places (0, 1, 2 from the left)

// Where a customer stands while waiting, and where it walks in from and out to.
inline constexpr float kStandingX[3] = {130, 285, 440};
inline constexpr float kStandingY = 245;
inline constexpr float kLeftEdgeX = -50, kRightEdgeX = 530;
constexpr eng::Point standingPoint(int place) {
    return {kStandingX[place], kStandingY};
}
// Before its first walk the customer sprite of place p waits off screen at (-50 (p + 1), 250).
constexpr eng::Point customerStartPoint(int place) {
    return {-50.0f * (place + 1), 250};
}
// A customer's hit area for a serve, and the cup's for the start of a drag: the sprite's content
// size enlarged by this much on every side (its scale ignored), centred on its position.
inline constexpr float kHitMargin = 75;

// The order bubble over each place (scaled 0.75 vertically) and the pictures in it: the cup, the
// milk and a tea at the item row, a coffee 4 lower, the cream and syrup on top, the pastry to
// the left.
inline constexpr float kBubbleX[3] = {55, 210, 368};
inline constexpr float kBubbleY = 256;
inline constexpr float kBubbleItemX[3] = {70, 225, 383};
inline constexpr float kBubbleItemY = 256;
inline constexpr float kBubbleCoffeeY = 252;
inline constexpr float kBubbleTopY = 277.5f;
inline constexpr float kBubblePastryDX = -43, kBubblePastryY = 246;
// The puff of smoke over a customer whose order was wrong.
inline constexpr float kSmokeY = 265;

// The skipping steps of a served customer leaving place 0..2 to side 1 (left) or 2 (right).
inline std::vector<eng::Point> servedExitPoints(int place, int side) {
    std::vector<eng::Point> points;
    // A skip: x in steps of 25 from `from` to `to`, y alternating 245, 240, ...
    const auto skip = [&](float from, float to) {
        const float step = from < to ? 25.0f : -25.0f;
        int i = 0;
        for (float x = from; step > 0 ? x <= to : x >= to; x += step, ++i)
            points.push_back({x, i % 2 == 0 ? 245.0f : 240.0f});
    };
    if (place == 0 && side == 1) {
        points = {{-10, 240}, {-30, 245}, {-50, 240}};
    } else if (place == 0) {
        points = {{155, 240}, {180, 240}};
        skip(205, 530);
    } else if (place == 1 && side == 1) {
        points = {{260, 240}, {235, 240}};
        skip(210, -65);
    } else if (place == 1) {
        points = {{310, 240}, {335, 240}};
        skip(360, 635);
    } else if (side == 1) {
        points = {{415, 240}, {390, 240}};
        skip(365, -35);
        points.push_back({-50, 240});
    } else {
        points = {{530, 250}};
    }
    return points;
}

// The divisor of the walk time that each of those steps takes.
constexpr float servedExitDivisor(int place, int side) {
    if (place == 0 && side == 1) return 12;
    if (place == 2 && side == 2) return 8;
    return 16;
}

// ---------------------------------------------------------------------------------------------
// The counter

// Where the order being assembled stands: the cup, a tea and the milk share one spot, a coffee
// sits 10 lower, the cream and syrup 58 above the cup and the pastry to the left.
inline constexpr eng::Point kCupSpot{250, 105};
inline constexpr eng::Point kCoffeeSpot{250, 95};
inline constexpr eng::Point kTopSpot{250, 163};
inline constexpr eng::Point kPastrySpot{175, 85};
// While dragged, the order keeps the same shape around the cup.
inline constexpr eng::Point kCoffeeOffset{0, -10};
inline constexpr eng::Point kTopOffset{0, 58};
inline constexpr eng::Point kPastryOffset{-75, -20};

// The shop's background shows centred here; the counter from the bottom-left corner.
inline constexpr eng::Point kBackgroundCentre{240, 250};

// ---------------------------------------------------------------------------------------------
// The HUD: one row of readouts at the top, the pause button, the multiplier badge over a place

inline constexpr float kHudRowY = 305;
inline constexpr float kLevelReadoutX = 388, kGoalReadoutX = 58, kTimerReadoutX = 455;
inline constexpr float kScoreReadoutX = 145, kMultiplierReadoutX = 335;
inline constexpr float kScoreBarX = 247;
// The pause menu is screen-sized and scaled 0.5 about its centre; its position puts the button
// at this point.
inline constexpr eng::Point kPauseButton{250, 305};
inline constexpr float kPauseMenuX = 130, kPauseMenuTop = 385;
// The pause overlay's menu.
inline constexpr eng::Point kPauseMenu{250, 230};
// The multiplier badge shows over the place just served.
inline constexpr float kBadgeY = 245;

// ---------------------------------------------------------------------------------------------
// The pictures in their sheets (rectangles with a top-left origin)

enum SheetRect {
    kRectCup = 0,
    kRectCoffeeOneShot,
    kRectCoffeeTwoShots,
    kRectGreenTea,
    kRectRedTea,
    kRectMilk,
    kRectCaramel,
    kRectChocolate,
    kRectStrawberry,
    kRectCream,
    kRectDonut,
    kRectCupcake,
    kRectLemon,
    kRectSmoke1,
    kRectSmoke2,
    kRectFirstCharacter,  // look 1 F0; look L frame F is kRectFirstCharacter + 4(L-1) + F
    kSheetRectCount = kRectFirstCharacter + 40
};

// "Coffee.png", from kRectCup to kRectLemon.
inline constexpr eng::Rect kCoffeeSheet[13] = {
    {262, 117, 90, 119},   // cup
    {88, 117, 86, 131},    // coffee, one shot
    {1, 117, 86, 131},     // coffee, two shots
    {388, 1, 86, 115},     // green tea
    {301, 1, 86, 115},     // red tea
    {175, 117, 86, 115},   // milk
    {1, 1, 70, 45},        // caramel syrup
    {72, 1, 70, 45},       // chocolate syrup
    {143, 1, 70, 45},      // strawberry syrup
    {214, 1, 86, 52},      // whipped cream
    {358, 138, 119, 69},   // donut
    {121, 249, 119, 102},  // cupcake
    {0, 278, 119, 60},     // lemon cake
};
// "Smoke.png": the two frames of a puff.
inline constexpr eng::Rect kSmokeSheet[2] = {{1, 1, 89, 40}, {91, 1, 98, 45}};
// "Characters.png": ten looks of four frames each.
inline constexpr eng::Rect kCharacterSheet[40] = {
    {1, 1, 62, 100},     {64, 1, 62, 100},    {127, 1, 62, 98},    {190, 1, 62, 100},
    {253, 1, 64, 94},    {318, 1, 64, 94},    {383, 1, 63, 92},    {447, 1, 64, 94},
    {512, 1, 52, 90},    {565, 1, 52, 90},    {618, 1, 52, 90},    {671, 1, 52, 90},
    {724, 1, 60, 100},   {785, 1, 61, 100},   {847, 1, 61, 100},   {909, 1, 61, 100},
    {1, 102, 63, 90},    {65, 102, 69, 90},   {135, 102, 63, 90},  {199, 102, 63, 90},
    {263, 102, 54, 86},  {318, 102, 54, 86},  {373, 102, 56, 85},  {430, 102, 56, 86},
    {487, 102, 69, 99},  {557, 102, 69, 99},  {627, 102, 71, 99},  {699, 102, 69, 99},
    {769, 102, 64, 100}, {834, 102, 64, 100}, {899, 102, 64, 100}, {1, 203, 64, 100},
    {66, 203, 67, 108},  {134, 203, 68, 108}, {203, 203, 65, 106}, {269, 203, 67, 108},
    {337, 203, 66, 97},  {404, 203, 66, 97},  {471, 203, 66, 97},  {538, 203, 66, 97},
};

}  // namespace shop
