// The coffee shop's rules apart from its sprites: what a new customer orders (drawn from the
// game's random sequence), which item the counter takes when, and what a serve is worth. The shop
// layer applies them to its sprites; nothing here needs a frame, a scene or a texture.
#pragma once

#include "engine/Geometry.h"
#include "shop/ShopLayout.h"

namespace shop {

// The slots of an order, and the item code each slot may hold (0: nothing).
enum Slot { kSlotCup = 0, kSlotDrink, kSlotMilk, kSlotCream, kSlotSyrup, kSlotPastry, kSlotCount };
enum Code {
    kCodeNone = 0,
    kCodeCup = 1,
    kCodeOneShot = 2,
    kCodeTwoShots = 3,
    kCodeGreenTea = 4,
    kCodeMilk = 5,
    kCodeRedTea = 6,
    kCodeCream = 7,
    kCodeCaramel = 8,
    kCodeChocolate = 9,
    kCodeStrawberry = 10,
    kCodeDonut = 11,
    kCodeLemon = 12,
    kCodeCupcake = 13,
    kCodeCount
};

constexpr bool isCoffee(int code) {
    return code == kCodeOneShot || code == kCodeTwoShots;
}

// One draw of the game's random sequence (lrand48), 1..n.
int draw1To(int n);

// ---------------------------------------------------------------------------------------------
// A new customer

struct CustomerDraw {
    int look = 0;           // 1 to 10
    bool fromLeft = false;  // walks in from the left edge (facing right)
    int order[kSlotCount] = {};
};

// Draws the customer of a place whose two neighbours have the looks `neighbour1` and `neighbour2`
// (0 for none) in a shop of `currentLevel`, `isHard`. The draws of the game's random sequence, in
// this order: the look (drawn again while it equals both neighbours'), the side, the drink, the
// pastry (one or two draws from level 2 on, or in a hard run), the milk (with a coffee only),
// whether the cream comes with a syrup (from level 4 on, or in a hard run), and which syrup
// (outside levels 4 to 7, where it is always chocolate).
CustomerDraw drawCustomer(int currentLevel, bool isHard, int neighbour1, int neighbour2);

// ---------------------------------------------------------------------------------------------
// The counter

// What must stand on the counter before an item goes on it.
enum class Needs { Nothing, Cup, CupAndDrink, CupAndCoffee, CupDrinkAndCream };

struct CounterItem {
    int code;
    int slot;
    SheetRect picture;  // its picture in "Coffee.png"
    eng::Point spot;    // where it stands on the counter
    const char* sound;  // played as it goes on
    Needs needs;
};

// One row per item code, in code order (kCounterItems[code - 1]).
inline constexpr CounterItem kCounterItems[kCodeCount - 1] = {
    {kCodeCup, kSlotCup, kRectCup, kCupSpot, "swoosh.mp3", Needs::Nothing},
    {kCodeOneShot, kSlotDrink, kRectCoffeeOneShot, kCoffeeSpot, "coffee.mp3", Needs::Cup},
    {kCodeTwoShots, kSlotDrink, kRectCoffeeTwoShots, kCoffeeSpot, "coffee.mp3", Needs::Cup},
    {kCodeGreenTea, kSlotDrink, kRectGreenTea, kCupSpot, "Soup_FX.mp3", Needs::Cup},
    {kCodeMilk, kSlotMilk, kRectMilk, kCupSpot, "Soup_FX.mp3", Needs::CupAndCoffee},
    {kCodeRedTea, kSlotDrink, kRectRedTea, kCupSpot, "Soup_FX.mp3", Needs::Cup},
    {kCodeCream, kSlotCream, kRectCream, kTopSpot, "Whip_cream.mp3", Needs::CupAndDrink},
    {kCodeCaramel, kSlotSyrup, kRectCaramel, kTopSpot, "Squeeze.mp3", Needs::CupDrinkAndCream},
    {kCodeChocolate, kSlotSyrup, kRectChocolate, kTopSpot, "Squeeze.mp3", Needs::CupDrinkAndCream},
    {kCodeStrawberry, kSlotSyrup, kRectStrawberry, kTopSpot, "Squeeze.mp3",
     Needs::CupDrinkAndCream},
    {kCodeDonut, kSlotPastry, kRectDonut, kPastrySpot, "Pork_FX.mp3", Needs::Cup},
    {kCodeLemon, kSlotPastry, kRectLemon, kPastrySpot, "Pork_FX.mp3", Needs::Cup},
    {kCodeCupcake, kSlotPastry, kRectCupcake, kPastrySpot, "Pork_FX.mp3", Needs::Cup},
};

// The row of an item code, or nullptr for none.
constexpr const CounterItem* counterItem(int code) {
    return code >= 1 && code < kCodeCount ? &kCounterItems[code - 1] : nullptr;
}

// The item code a station puts on the counter; kCodeNone for the trash.
constexpr int stationCode(StationAction action) {
    using A = StationAction;
    switch (action) {
        case A::Cup:
            return kCodeCup;
        case A::OneDrop:
            return kCodeOneShot;
        case A::TwoDrop:
            return kCodeTwoShots;
        case A::GreenTea:
            return kCodeGreenTea;
        case A::Milk:
            return kCodeMilk;
        case A::RedTea:
            return kCodeRedTea;
        case A::Cream:
            return kCodeCream;
        case A::CaraSyrup:
            return kCodeCaramel;
        case A::ChocoSyrup:
            return kCodeChocolate;
        case A::StrawSyrup:
            return kCodeStrawberry;
        case A::Donut:
            return kCodeDonut;
        case A::Lemon:
            return kCodeLemon;
        case A::Cupcake:
            return kCodeCupcake;
        case A::Trash:
            return kCodeNone;
    }
    return kCodeNone;
}

// Whether the counter holding `counter` takes the item: its slot is empty and what it needs is
// there. A paused game takes nothing, which the shop checks first.
bool counterTakes(const int counter[kSlotCount], int code);

// ---------------------------------------------------------------------------------------------
// Serving

// True when the counter holds exactly what the customer wants, slot by slot.
bool orderMatches(const int counter[kSlotCount], const int wanted[kSlotCount]);

// A serve is worth the customer's value times this; the multiplier climbs to 6 but pays 5 there.
constexpr int serveFactor(int multiplier) {
    return multiplier <= 5 ? multiplier : multiplier - 1;
}
// The multiplier after a good serve.
constexpr int multiplierAfterServe(int multiplier) {
    return multiplier <= 5 ? multiplier + 1 : multiplier;
}

}  // namespace shop
