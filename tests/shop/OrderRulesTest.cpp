// The shop's rules without a frame, a scene or a sprite: the counter's refusals, the draws of a
// new customer and the worth of a serve.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <set>

#include "shop/OrderRules.h"

namespace {

using namespace shop;
using Counter = std::array<int, kSlotCount>;

// The name doubles as the test's suffix, so each must be unique and hold only letters, digits and
// underscores.
struct CounterCase {
    const char* name;
    Counter counter;
    int code;
    bool takes;
};

// GoogleTest finds this by argument-dependent lookup, so a failed case prints its name instead of
// the raw bytes of the struct.
void PrintTo(const CounterCase& c, std::ostream* os) {
    *os << c.name;
}

// Counters are filled in slot order: cup, drink, milk, cream, syrup, pastry. A 0 skips a slot and
// whatever is left out is 0 too, so {kCodeCup, kCodeOneShot, 0, kCodeCream} is a coffee with cream
// and no milk.
const CounterCase kCounterCases[] = {
    {"CupOnAnEmptyCounter", {}, kCodeCup, true},
    {"NoSecondCup", {kCodeCup}, kCodeCup, false},
    {"NoDrinkWithoutACup", {}, kCodeOneShot, false},
    {"CoffeeIntoTheCup", {kCodeCup}, kCodeTwoShots, true},
    {"TeaIntoTheCup", {kCodeCup}, kCodeGreenTea, true},
    {"NoSecondDrink", {kCodeCup, kCodeRedTea}, kCodeOneShot, false},
    {"MilkWithCoffee", {kCodeCup, kCodeOneShot}, kCodeMilk, true},
    {"NoMilkWithTea", {kCodeCup, kCodeGreenTea}, kCodeMilk, false},
    {"NoMilkBeforeTheDrink", {kCodeCup}, kCodeMilk, false},
    {"NoSecondMilk", {kCodeCup, kCodeTwoShots, kCodeMilk}, kCodeMilk, false},
    {"CreamOnTea", {kCodeCup, kCodeRedTea}, kCodeCream, true},
    {"NoCreamBeforeTheDrink", {kCodeCup}, kCodeCream, false},
    {"SyrupOnCream", {kCodeCup, kCodeOneShot, 0, kCodeCream}, kCodeCaramel, true},
    {"NoSyrupWithoutCream", {kCodeCup, kCodeOneShot}, kCodeChocolate, false},
    {"NoSecondSyrup",
     {kCodeCup, kCodeOneShot, 0, kCodeCream, kCodeCaramel},
     kCodeStrawberry,
     false},
    {"PastryBesideTheCup", {kCodeCup}, kCodeDonut, true},
    {"NoPastryWithoutACup", {}, kCodeCupcake, false},
    {"NoSecondPastry", {kCodeCup, 0, 0, 0, 0, kCodeLemon}, kCodeDonut, false},
    {"NotAnItem", {kCodeCup}, 14, false},
    {"NothingIsNotAnItem", {kCodeCup}, kCodeNone, false},
};

class CounterRule : public ::testing::TestWithParam<CounterCase> {};

TEST_P(CounterRule, TakesAnItemOnlyWhenItsSlotIsFreeAndWhatItNeedsIsThere) {
    EXPECT_EQ(counterTakes(GetParam().counter.data(), GetParam().code), GetParam().takes);
}

INSTANTIATE_TEST_SUITE_P(Items, CounterRule, ::testing::ValuesIn(kCounterCases),
                         [](const ::testing::TestParamInfo<CounterCase>& param) {
                             return std::string(param.param.name);
                         });

// The first loop proves that every code from 1 to kCodeCount - 1 has an entry and that the entry
// carries the same code, so a table out of step with the codes fails here. The second ties the
// stations to that table.
TEST(CounterItems, EveryStationButTheTrashPutsItsOwnItemInItsSlot) {
    for (int code = 1; code < kCodeCount; ++code) {
        const CounterItem* item = counterItem(code);
        ASSERT_NE(item, nullptr) << code;
        EXPECT_EQ(item->code, code);
    }
    for (const Station& station : stations) {
        const int code = stationCode(station.action);
        if (station.action == StationAction::Trash)
            EXPECT_EQ(code, kCodeNone);
        else
            EXPECT_NE(counterItem(code), nullptr) << station.image;
    }
}

// The draws a new customer takes from the random sequence, from what was drawn.
int drawsTaken(const CustomerDraw& d, int level, bool hard) {
    // The count must follow drawCustomer branch for branch. A coffee at normal level 1 takes 3 + 1
    // = 4 draws; a hard order of coffee, pastry and syrup takes 3 + 2 + 1 + 1 + 1 = 8.
    int draws = 3;  // look (no neighbour repeats it), side, drink
    // Here an order without a pastry costs one draw and an order with one costs two. At levels 2
    // to 4 it is one draw either way, and at level 1 none.
    if (hard || level >= 5)
        draws += d.order[kSlotPastry] != kCodeNone ? 2 : 1;
    else if (level >= 2)
        draws += 1;
    if (isCoffee(d.order[kSlotDrink])) draws += 1;  // milk
    // The draw counts even though the level sets below expect a cream in every such order; leaving
    // it out would shift the whole sequence by one.
    if (hard || level >= 4) draws += 1;             // cream
    // From level 4 to 7 a syrup adds no draw of its own, on hard runs too.
    if (d.order[kSlotSyrup] != kCodeNone && !(level >= 4 && level <= 7)) draws += 1;
    return draws;
}

// The sets are exact: a code that never turns up fails the test just like one that should not.
struct LevelCase {
    int level;
    bool hard;
    // What may be asked for (0: nothing); from level 3 on every order has a cream.
    std::set<int> drinks, pastries, syrups, creams;
};

// Each normal row adds to the one before: level 3 brings pastry 13 and the cream, level 5 pastry
// 12 and syrup 9, level 8 drink 6 and syrup 10, level 11 drink 4, pastry 11 and syrup 8. A hard
// run offers the level 11 range from its first level.
const LevelCase kLevels[] = {
    {1, false, {2, 3}, {0}, {0}, {0}},
    {3, false, {2, 3}, {0, 13}, {0}, {7}},
    {5, false, {2, 3}, {0, 13, 12}, {0, 9}, {7}},
    {8, false, {2, 3, 6}, {0, 13, 12}, {0, 9, 10}, {7}},
    {11, false, {2, 3, 4, 6}, {0, 11, 12, 13}, {0, 8, 9, 10}, {7}},
    {1, true, {2, 3, 4, 6}, {0, 11, 12, 13}, {0, 8, 9, 10}, {7}},
};

void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << (c.hard ? "hard level " : "level ") << c.level;
}

class CustomerDrawTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(CustomerDrawTest, AsksOnlyForWhatTheLevelSellsAndTakesItsDrawsInOrder) {
    const LevelCase& c = GetParam();
    std::set<int> drinks, pastries, syrups, creams;
    // Without this flag the milk checks in the loop would pass even if no order ever had milk.
    bool milkSeen = false;
    for (long seed = 1; seed <= 300; ++seed) {
        srand48(seed);
        // Neighbours of 0 match no look, since looks run from 1 to 10. So the look is never drawn
        // again, which the fixed 3 in drawsTaken relies on.
        const CustomerDraw d = drawCustomer(c.level, c.hard, 0, 0);
        const long next = lrand48();
        // Reseeding replays the same sequence. After skipping the computed number of draws, the
        // next value must be the one that followed drawCustomer; one draw too many or too few
        // lands on a different value.
        srand48(seed);
        for (int i = 0; i < drawsTaken(d, c.level, c.hard); ++i) lrand48();
        ASSERT_EQ(lrand48(), next) << "seed " << seed;

        EXPECT_GE(d.look, 1);
        EXPECT_LE(d.look, 10);
        EXPECT_EQ(d.order[kSlotCup], kCodeCup);
        drinks.insert(d.order[kSlotDrink]);
        pastries.insert(d.order[kSlotPastry]);
        creams.insert(d.order[kSlotCream]);
        syrups.insert(d.order[kSlotSyrup]);
        if (d.order[kSlotMilk] != kCodeNone) {
            milkSeen = true;
            EXPECT_EQ(d.order[kSlotMilk], kCodeMilk);
            EXPECT_TRUE(isCoffee(d.order[kSlotDrink])) << "milk only goes in coffee";
        }
        if (d.order[kSlotSyrup] != kCodeNone) {
            EXPECT_EQ(d.order[kSlotCream], kCodeCream) << "syrup only goes on cream";
        }
    }
    EXPECT_EQ(drinks, c.drinks);
    EXPECT_EQ(pastries, c.pastries);
    EXPECT_EQ(creams, c.creams);
    EXPECT_EQ(syrups, c.syrups);
    EXPECT_TRUE(milkSeen);
}

INSTANTIATE_TEST_SUITE_P(Levels, CustomerDrawTest, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<LevelCase>& param) {
                             // Level 1 appears both as a normal and as a hard case, so the prefix
                             // keeps the test names unique.
                             return (param.param.hard ? "Hard" : "Normal") +
                                    std::to_string(param.param.level);
                         });

TEST(CustomerDraw, ALookBothNeighboursWearIsDrawnAgainOneOfThemWearsMayStay) {
    for (long seed = 1; seed <= 200; ++seed) {
        srand48(seed);
        // Predicts the look from the first number of the sequence, so the same seed can then be
        // given neighbours that do or do not force a new draw.
        const int first = int(lrand48() % 10) + 1;
        srand48(seed);
        EXPECT_NE(drawCustomer(1, false, first, first).look, first);
        srand48(seed);
        EXPECT_EQ(drawCustomer(1, false, first, 0).look, first);
    }
}

TEST(Serving, TheFactorFollowsTheMultiplierUpToFive) {
    // Index 0 is only padding, so that the multiplier can index both tables directly. The
    // multiplier stops at 6 while the factor stops at 5: a serve at 6 still pays five times and
    // leaves 6.
    const int factors[7] = {0, 1, 2, 3, 4, 5, 5};
    const int after[7] = {1, 2, 3, 4, 5, 6, 6};
    for (int m = 1; m <= 6; ++m) {
        EXPECT_EQ(serveFactor(m), factors[m]) << m;
        EXPECT_EQ(multiplierAfterServe(m), after[m]) << m;
    }
}

TEST(Serving, AnOrderMatchesOnlySlotForSlot) {
    const int wanted[kSlotCount] = {kCodeCup, kCodeOneShot, kCodeMilk, 0, 0, kCodeDonut};
    int counter[kSlotCount] = {kCodeCup, kCodeOneShot, kCodeMilk, 0, 0, kCodeDonut};
    EXPECT_TRUE(orderMatches(counter, wanted));
    counter[kSlotPastry] = kCodeNone;
    EXPECT_FALSE(orderMatches(counter, wanted)) << "a missing pastry";
    // The pastry goes back first, so that the extra cream is the only difference left.
    counter[kSlotPastry] = kCodeDonut;
    counter[kSlotCream] = kCodeCream;
    EXPECT_FALSE(orderMatches(counter, wanted)) << "an extra cream";
}

}  // namespace
