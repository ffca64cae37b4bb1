// The shop's stations as the level has them: which stations a level has, where they stand (the
// hard levels' arrangements of the syrup bottles and the containers included) and the background
// of each shop type. The shop builds its counter from these tables and the results screen redraws
// a still of the same shop from them, so both folders share them here.
//
// All positions are menu positions: a station scaled by s shows centred at its position plus
// (1 - s) x (240, 160), so the 0.75 bottles, milk can and pitchers show 60 right and 40 up.
#pragma once

#include <functional>

#include "engine/Menu.h"

namespace shop {

// Which menu-item handler of the shop a station calls.
enum class StationAction {
    Cupcake,
    Lemon,
    Donut,
    Cream,
    ChocoSyrup,
    StrawSyrup,
    CaraSyrup,
    OneDrop,
    TwoDrop,
    Milk,
    GreenTea,
    RedTea,
    Cup,
    Trash,
};

struct Station {
    const char* image;
    StationAction action;
    float x, y;  // menu position
    float scale;
    int z;  // z in the shop layer
};

// Index of each station in `stations`, which is also the order the shop creates them in.
enum StationIndex {
    kCupcakeShelf = 0,
    kTopShelf,
    kLemonShelf,
    kMidShelf,
    kBottomShelf,
    kWhipBottle,
    kChocolateBottle,
    kBerryBottle,
    kCaramelBottle,
    kMachineLeft,
    kMachineRight,
    kMilkCan,
    kGreenPitcher,
    kRedPitcher,
    kCupsStack,
    kTrash,
    kStationCount
};

inline constexpr Station stations[kStationCount] = {
    {"zu_shelf_cupcake.png", StationAction::Cupcake, 60, 138, 1.0f, 3},
    {"zu_shelf_top.png", StationAction::Cupcake, 60, 190, 1.0f, 3},
    {"zu_shelf_lemon.png", StationAction::Lemon, 60, 100, 1.0f, 3},
    {"zu_shelf_mid.png", StationAction::Lemon, 60, 129, 1.0f, 3},
    {"zu_shelf_bot.png", StationAction::Donut, 60, 74, 1.0f, 3},
    {"whip_bottle.png", StationAction::Cream, 460, 83, 1.0f, 10},
    {"bottle_chocolate.png", StationAction::ChocoSyrup, 90, 138, 0.75f, 3},
    {"bottle_berry.png", StationAction::StrawSyrup, 145, 138, 0.75f, 3},
    {"bottle_caramel.png", StationAction::CaraSyrup, 200, 138, 0.75f, 3},
    {"machine_left.png", StationAction::OneDrop, 330, 148.5f, 1.0f, 3},
    {"machine_right.png", StationAction::TwoDrop, 400, 148, 1.0f, 3},
    {"milkcan.png", StationAction::Milk, 250, 45, 0.75f, 10},
    {"pitcher_green.png", StationAction::GreenTea, 300, 45, 0.75f, 10},
    {"pitcher_red.png", StationAction::RedTea, 350, 45, 0.75f, 10},
    {"cups_stack.png", StationAction::Cup, 460, 133, 1.0f, 3},
    {"ob_trash.png", StationAction::Trash, 50, 30, 1.0f, 3},
};

// Whether the shop of `currentLevel` (at hard difficulty when `isHard`) has the station. A hard
// run has every station except the cupcake and lemon shelves of the early normal levels.
constexpr bool stationPresent(int index, int currentLevel, bool isHard) {
    const auto from = [&](int level) { return isHard || currentLevel >= level; };
    const bool normal = !isHard;
    switch (index) {
        case kCupcakeShelf:
            return normal && currentLevel >= 2 && currentLevel <= 4;
        case kTopShelf:
            return from(5);
        case kLemonShelf:
            return normal && currentLevel >= 5 && currentLevel <= 10;
        case kMidShelf:
        case kBottomShelf:
            return from(11);
        case kWhipBottle:
            return from(3);
        case kChocolateBottle:
            return from(4);
        case kBerryBottle:
            return from(8);
        case kCaramelBottle:
            return from(10);
        case kGreenPitcher:
            return from(9);
        case kRedPitcher:
            return from(7);
        case kMachineLeft:
        case kMachineRight:
        case kMilkCan:
        case kCupsStack:
        case kTrash:
            return true;
        default:
            return false;
    }
}

struct Position {
    float x, y;
};

// Hard levels: the syrup bottles at x 90, 145 and 200 (y 138), one row per value of the global
// `bottles`.
enum class Syrup { Chocolate, Strawberry, Caramel };
inline constexpr float bottleY = 138;
inline constexpr float bottleX[3] = {90, 145, 200};
inline constexpr Syrup bottles[6][3] = {
    {Syrup::Chocolate, Syrup::Strawberry, Syrup::Caramel},
    {Syrup::Chocolate, Syrup::Caramel, Syrup::Strawberry},
    {Syrup::Strawberry, Syrup::Chocolate, Syrup::Caramel},
    {Syrup::Strawberry, Syrup::Caramel, Syrup::Chocolate},
    {Syrup::Caramel, Syrup::Strawberry, Syrup::Chocolate},
    {Syrup::Caramel, Syrup::Chocolate, Syrup::Strawberry},
};

// The station of each syrup.
constexpr int bottleStation(Syrup s) {
    return s == Syrup::Chocolate    ? kChocolateBottle
           : s == Syrup::Strawberry ? kBerryBottle
                                    : kCaramelBottle;
}

// Hard levels: menu positions of the milk can, the green and red pitchers and the cream bottle,
// one row per value of the global `containers`. The slots differ slightly by container (395 for a
// pitcher, 400 for the milk can, 415 for the cream in row 8); each value holds as listed.
struct ContainerRow {
    Position milkCan, greenPitcher, redPitcher, creamBottle;
};
inline constexpr ContainerRow containers[24] = {
    {{250, 45}, {300, 45}, {350, 45}, {460, 83}},  // 0
    {{250, 45}, {300, 45}, {395, 45}, {410, 83}},  // 1
    {{250, 45}, {350, 45}, {300, 45}, {460, 83}},  // 2
    {{250, 45}, {395, 45}, {300, 45}, {410, 83}},  // 3
    {{250, 45}, {350, 45}, {395, 45}, {360, 83}},  // 4
    {{250, 45}, {395, 45}, {350, 45}, {360, 83}},  // 5
    {{300, 45}, {250, 45}, {350, 45}, {460, 83}},  // 6
    {{350, 45}, {250, 45}, {300, 45}, {460, 83}},  // 7
    {{400, 45}, {250, 45}, {300, 45}, {415, 83}},  // 8
    {{300, 45}, {250, 45}, {395, 45}, {410, 83}},  // 9
    {{350, 45}, {250, 45}, {395, 45}, {360, 83}},  // 10
    {{400, 45}, {250, 45}, {350, 45}, {360, 83}},  // 11
    {{300, 45}, {350, 45}, {250, 45}, {460, 83}},  // 12
    {{300, 45}, {395, 45}, {250, 45}, {410, 83}},  // 13
    {{350, 45}, {300, 45}, {250, 45}, {460, 83}},  // 14
    {{400, 45}, {300, 45}, {250, 45}, {410, 83}},  // 15
    {{350, 45}, {395, 45}, {250, 45}, {360, 83}},  // 16
    {{400, 45}, {350, 45}, {250, 45}, {360, 83}},  // 17
    {{400, 45}, {300, 45}, {350, 45}, {310, 83}},  // 18
    {{350, 45}, {300, 45}, {395, 45}, {310, 83}},  // 19
    {{300, 45}, {350, 45}, {395, 45}, {310, 83}},  // 20
    {{300, 45}, {395, 45}, {350, 45}, {310, 83}},  // 21
    {{400, 45}, {350, 45}, {300, 45}, {310, 83}},  // 22
    {{350, 45}, {395, 45}, {300, 45}, {310, 83}},  // 23
};

// The shop's background, centred at (240, 250), by shop type (`newLevel`).
constexpr const char* shopBackground(int newLevel) {
    switch (newLevel) {
        case 1:
            return "zu_bg_shop1.png";
        case 2:
            return "bg_beach_iphone.png";
        case 3:
            return "zu_bg_shop2.png";
        case 4:
            return "bg_jgarden_iphone.png";
        case 5:
            return "zu_bg_shop3.png";
        case 6:
            return "bg_sing_iphone.png";
        case 7:
            return "zu_bg_shop4.png";
        default:
            return "zu_bg_shop5.png";
    }
}

// The one-item menus of a level's stations, by station index; nothing for a station the level
// does not have. Non-owning: the menus are children of the layer they were added to.
struct StationMenus {
    eng::Menu* menus[kStationCount] = {};
    eng::Menu* operator[](int index) const { return menus[index]; }
};

// How the stations are added: what each station's item calls (`bind` sets the item's callback
// and value), and the z and position of a station where a caller shows it differently from the
// shop (the results screen's still).
struct StationSetup {
    std::function<void(const Station&, eng::MenuItem* item)> bind;
    std::function<int(int index)> z;                // the shop's z when empty
    std::function<eng::Point(int index)> position;  // the station's own when empty
};

// Adds the stations of `currentLevel` (at hard difficulty when `isHard`) to `parent` in the order
// of `stations`: each is a menu holding one image item with the same picture normal and selected.
StationMenus addStations(eng::Node* parent, int currentLevel, bool isHard,
                         const StationSetup& setup);

// Moves the syrup bottles and the containers to the hard-mode arrangement `bottlesRow` and
// `containersRow` (the values of the globals `bottles` and `containers`). A value outside its table
// leaves those stations where they stand.
void arrangeHardMode(const StationMenus& menus, int bottlesRow, int containersRow);

}  // namespace shop
