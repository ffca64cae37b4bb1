// Order assembly: which station taps the counter takes, in which order, with which sound and
// picture, the trash, and a paused game ignoring every station.
#include "ShopFixture.h"

namespace {

// One case: the station pictures tapped in order, and the six slots expected afterwards: cup,
// drink, milk, cream, syrup, pastry. A slot holds 0 while empty, else the code of what lies there:
// 1 cup, 2 one shot, 3 two shots, 4 green tea, 5 milk, 6 red tea, 7 cream, 8 caramel, 9 chocolate,
// 10 berry, 11 donut, 12 lemon cake, 13 cupcake.
struct TapSequence {
    const char* name;
    std::vector<const char*> taps;
    Order expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages
// instead of the bytes of the struct.
void PrintTo(const TapSequence& c, std::ostream* os) {
    *os << c.name;
}

// Station pictures of a normal level 11 shop, which has every handler.
const char* const kCup = "cups_stack.png";
const char* const kOneShot = "machine_left.png";
const char* const kTwoShots = "machine_right.png";
const char* const kGreen = "pitcher_green.png";
const char* const kRed = "pitcher_red.png";
const char* const kMilk = "milkcan.png";
const char* const kCream = "whip_bottle.png";
const char* const kCaramel = "bottle_caramel.png";
const char* const kChoco = "bottle_chocolate.png";
const char* const kBerry = "bottle_berry.png";
const char* const kDonut = "zu_shelf_bot.png";
// The lemon cake has this picture at level 11; LayoutTest expects zu_shelf_lemon.png instead at
// normal levels 7, 9 and 10, so these constants do not all carry over to lower levels.
const char* const kLemon = "zu_shelf_mid.png";
const char* const kCupcake = "zu_shelf_top.png";
const char* const kTrash = "ob_trash.png";

}  // namespace

class AssemblyTest : public ShopTest, public ::testing::WithParamInterface<TapSequence> {};

TEST_P(AssemblyTest, CounterTakesOnlyWhatTheRulesAllow) {
    // With every station on show, a tap that changes nothing was refused by the counter's rules
    // and not lost for want of a station.
    continueAtLevel(11);
    for (const char* station : GetParam().taps) tapStation(station);
    const Order o = assembled();
    EXPECT_EQ(o, GetParam().expected);

    // The counter shows exactly the filled slots, and its flags agree.
    GameplayScene* s = shop();
    eng::Sprite* const sprites[6] = {s->orderCup,   s->orderDrink, s->orderMilk,
                                     s->orderCream, s->orderSyrup, s->orderPastry};
    for (int slot = 0; slot < 6; ++slot)
        EXPECT_EQ(sprites[slot]->isVisible(), o[slot] != 0) << slot;
    EXPECT_EQ(s->cupPlaced, o[0] != 0);
    EXPECT_EQ(s->drinkPlaced, o[1] != 0);
    // Both coffees count, the teas do not: with red tea o[1] is 6, so drinkPlaced is expected true
    // and coffeeInCup false, in line with the cases where tea refuses milk.
    EXPECT_EQ(s->coffeeInCup, o[1] == 2 || o[1] == 3);
    EXPECT_EQ(s->milkAdded, o[2] != 0);
    EXPECT_EQ(s->creamAdded, o[3] != 0);
    EXPECT_EQ(s->syrupAdded, o[4] != 0);
    EXPECT_EQ(s->pastryAdded, o[5] != 0);
}

// Refused taps leave the slots as they were and the sequence goes on. SecondSyrupRefused runs cup
// 1, one shot 2, cream 7, chocolate 9; then berry and the second cream find their slots filled,
// which leaves {1, 2, 0, 7, 9, 0}. The lambda makes each name part of the test name, so names must
// be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Taps, AssemblyTest,
    ::testing::Values(
        TapSequence{
            "NothingBeforeTheCup",
            {kOneShot, kTwoShots, kGreen, kRed, kMilk, kCream, kChoco, kDonut, kLemon, kCupcake},
            {}},
        TapSequence{"CupOnce", {kCup, kCup}, {1, 0, 0, 0, 0, 0}},
        TapSequence{"PastryRightAfterTheCup", {kCup, kDonut}, {1, 0, 0, 0, 0, 11}},
        TapSequence{"SecondPastryRefused", {kCup, kCupcake, kLemon, kDonut}, {1, 0, 0, 0, 0, 13}},
        TapSequence{"LemonCake", {kCup, kLemon}, {1, 0, 0, 0, 0, 12}},
        TapSequence{"DrinkCannotChange", {kCup, kOneShot, kTwoShots, kRed}, {1, 2, 0, 0, 0, 0}},
        TapSequence{"TwoShots", {kCup, kTwoShots, kOneShot}, {1, 3, 0, 0, 0, 0}},
        TapSequence{"NoMilkInGreenTea", {kCup, kGreen, kMilk}, {1, 4, 0, 0, 0, 0}},
        TapSequence{"NoMilkInRedTea", {kCup, kRed, kMilk}, {1, 6, 0, 0, 0, 0}},
        TapSequence{"MilkOnceInCoffee", {kCup, kTwoShots, kMilk, kMilk}, {1, 3, 5, 0, 0, 0}},
        TapSequence{"NoMilkBeforeTheDrink", {kCup, kMilk, kOneShot}, {1, 2, 0, 0, 0, 0}},
        TapSequence{"CreamNeedsADrink", {kCup, kCream, kRed}, {1, 6, 0, 0, 0, 0}},
        TapSequence{"SyrupNeedsCream", {kCup, kOneShot, kChoco, kCaramel}, {1, 2, 0, 0, 0, 0}},
        TapSequence{"SecondSyrupRefused",
                    {kCup, kOneShot, kCream, kChoco, kBerry, kCream},
                    {1, 2, 0, 7, 9, 0}},
        TapSequence{"CaramelOnTea", {kCup, kGreen, kCream, kCaramel}, {1, 4, 0, 7, 8, 0}},
        TapSequence{
            "Everything", {kCup, kDonut, kOneShot, kMilk, kCream, kBerry}, {1, 2, 5, 7, 10, 11}},
        TapSequence{"TrashEmptiesTheCounter", {kCup, kOneShot, kCream, kTrash}, {}},
        TapSequence{
            "StartAgainAfterTheTrash", {kCup, kOneShot, kTrash, kCup, kRed}, {1, 6, 0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<TapSequence>& p) { return std::string(p.param.name); });

TEST_F(ShopTest, EachAcceptedTapPlaysItsSoundAndRefusedTapsStaySilent) {
    continueAtLevel(11);
    driver.clearLogs();
    // Eleven taps, six sounds: milk before the cup, the second cup, lemon after the donut, berry
    // after the caramel and red tea after the coffee are refused and must add nothing to the log.
    for (const char* station :
         {kMilk, kCup, kCup, kDonut, kLemon, kOneShot, kMilk, kCream, kCaramel, kBerry, kRed})
        tapStation(station);
    EXPECT_EQ(driver.effectsPlayed(),
              (std::vector<std::string>{"swoosh.mp3", "Pork_FX.mp3", "coffee.mp3", "Soup_FX.mp3",
                                        "Whip_cream.mp3", "Squeeze.mp3"}));
    // Where the pictures sit: coffee 10 below the cup, cream and syrup 58 above, the pastry to
    // the left.
    GameplayScene* s = shop();
    EXPECT_EQ(s->orderCup->getPosition(), shop::kCupSpot);
    EXPECT_EQ(s->orderDrink->getPosition(), shop::kCupSpot + eng::Point(0, -10));
    EXPECT_EQ(s->orderMilk->getPosition(), shop::kCupSpot);
    EXPECT_EQ(s->orderCream->getPosition(), shop::kCupSpot + eng::Point(0, 58));
    EXPECT_EQ(s->orderSyrup->getPosition(), shop::kCupSpot + eng::Point(0, 58));
    EXPECT_EQ(s->orderPastry->getPosition(), shop::kPastrySpot);
    EXPECT_EQ(s->orderSyrup->getTextureRect(), s->sheetRects[GameplayScene::kRectCaramel]);
    EXPECT_EQ(s->orderPastry->getTextureRect(), s->sheetRects[GameplayScene::kRectDonut]);

    tapStation(kTrash);
    EXPECT_EQ(driver.effectsPlayed().back(), "Garbage_bin.mp3");
    tapStation(kCup);
    tapStation(kGreen);
    EXPECT_EQ(s->orderDrink->getPosition(), shop::kCupSpot) << "tea stands level with the cup";
}

TEST_F(ShopTest, TrashResetsTheStreakEvenOnAnEmptyCounter) {
    continueAtLevel(2);
    // Raised by hand so that the reset is visible; a streak already at 1 would pass whether or not
    // the trash did anything.
    multiplier = 4;
    tapStation("ob_trash.png");
    EXPECT_EQ(multiplier, 1);
    EXPECT_EQ(driver.nodesWithText("1x").size(), 1u);
}

TEST_F(ShopTest, PausedShopIgnoresEveryStation) {
    continueAtLevel(11);
    // A cup on the counter and a streak above 1 give the ignored taps something to change: a one
    // shot would fill the drink slot, and the trash would empty the counter and set the streak to
    // 1.
    tapStation(kCup);
    multiplier = 3;
    driver.tap(kPauseButton);
    ASSERT_TRUE(eng::SceneManager::get().isPaused());
    ASSERT_NE(shop()->hud->getChildByTag(HUDLayer::kPauseOverlayTag), nullptr);
    driver.clearLogs();
    // Only stations clear of the overlay's menu can be reached at all.
    for (const char* station : {kOneShot, kTwoShots, kMilk, kGreen, kRed, kDonut, kTrash})
        tapStation(station);
    EXPECT_EQ(assembled(), (Order{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(multiplier, 3);
    EXPECT_TRUE(driver.effectsPlayed().empty());

    // Calling the handlers directly is refused too.
    shop()->addOneDropToOrder(nullptr);
    // With the cup standing there, a cupcake would be accepted in a running shop, so the unchanged
    // order shows that the handler itself heeds the pause, not just the touch routing.
    shop()->addCupcakeToOrder(nullptr);
    shop()->throwAway(nullptr);
    EXPECT_EQ(assembled(), (Order{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(multiplier, 3);
}
