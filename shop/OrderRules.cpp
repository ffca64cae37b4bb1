/*
 * Rolls what a new customer looks like and wants, and decides what the counter may hold and when
 * it satisfies an order. Orders and counter are both arrays with one item code per slot, so
 * serving comes down to comparing them slot by slot. The level and the hard flag widen the choices
 * a customer draws from.
 */
#include "shop/OrderRules.h"

#include <cstdlib>

namespace shop {

int draw1To(int n) {
    // lrand48 is never negative, so the result lies in 1 to n; n must be above zero.
    return static_cast<int>(lrand48() % n) + 1;
}

CustomerDraw drawCustomer(int currentLevel, bool isHard, int neighbour1, int neighbour2) {
    CustomerDraw drawn;
    // Two places may share a look, all three may not.
    do {
        // Redraws only when both neighbours already share this look, which bars one look of ten at
        // most.
        drawn.look = draw1To(10);
    } while (drawn.look == neighbour1 && drawn.look == neighbour2);
    drawn.fromLeft = draw1To(2) == 1;

    int* order = drawn.order;
    order[kSlotCup] = kCodeCup;

    int drinks = 4;
    if (!isHard && currentLevel <= 6)
        drinks = 2;
    else if (!isHard && currentLevel <= 8)
        drinks = 3;
    // Order matters: a draw reaches only the first `drinks` entries, so level 7 adds red tea but
    // not green.
    static constexpr int kDrinks[4] = {kCodeOneShot, kCodeTwoShots, kCodeRedTea, kCodeGreenTea};
    order[kSlotDrink] = kDrinks[draw1To(drinks) - 1];

    // Pastries: 1 cupcake, 2 lemon cake, 3 donut.
    int pastry = 0;
    if (isHard || currentLevel >= 11) {
        const int t = draw1To(3);
        // A t of 2 leaves the customer without pastry, one time in three.
        if (t == 1 || t == 3) pastry = draw1To(3);
    } else if (currentLevel >= 5) {
        const int t = draw1To(3);
        if (t == 1 || t == 3) pastry = draw1To(2);
    } else if (currentLevel >= 2) {
        const int t = draw1To(3);
        if (t == 1 || t == 3) pastry = 1;
    }
    static constexpr int kPastries[4] = {kCodeNone, kCodeCupcake, kCodeLemon, kCodeDonut};
    order[kSlotPastry] = kPastries[pastry];

    if (isCoffee(order[kSlotDrink]) && lrand48() % 2 == 1) order[kSlotMilk] = kCodeMilk;

    // 1: cream, 2: cream with a syrup.
    int cream = 0;
    if (isHard || currentLevel >= 4)
        cream = draw1To(2);
    else if (currentLevel == 3)
        cream = 1;
    if (cream >= 1) order[kSlotCream] = kCodeCream;
    if (cream == 2) {
        int syrup = 0;
        if (currentLevel >= 4 && currentLevel <= 7)
            syrup = 1;
        else if (currentLevel == 8 || currentLevel == 9)
            syrup = draw1To(2);
        else
            syrup = draw1To(3);
        static constexpr int kSyrups[4] = {kCodeNone, kCodeChocolate, kCodeStrawberry,
                                           kCodeCaramel};
        order[kSlotSyrup] = kSyrups[syrup];
    }
    return drawn;
}

bool counterTakes(const int counter[kSlotCount], int code) {
    const CounterItem* item = counterItem(code);
    // An occupied slot refuses even a different item.
    if (!item || counter[item->slot] != kCodeNone) return false;
    const bool cup = counter[kSlotCup] != kCodeNone, drink = counter[kSlotDrink] != kCodeNone;
    switch (item->needs) {
        case Needs::Nothing:
            return true;
        case Needs::Cup:
            return cup;
        case Needs::CupAndDrink:
            return cup && drink;
        case Needs::CupAndCoffee:
            return cup && isCoffee(counter[kSlotDrink]);
        case Needs::CupDrinkAndCream:
            return cup && drink && counter[kSlotCream] != kCodeNone;
    }
    return false;
}

bool orderMatches(const int counter[kSlotCount], const int wanted[kSlotCount]) {
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (counter[slot] != wanted[slot]) return false;
    return true;
}

}  // namespace shop
