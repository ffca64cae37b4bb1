// Customers: the orders they draw by level, their looks, the spawners' limits, the patience clock
// and its worths, and the ways they leave.
#include <map>
#include <set>

#include "ShopFixture.h"

namespace {

// Spawns a customer at place 1 and frees the place again at once, returning what it ordered.
Order sampleOrder(GameplayScene* shop) {
    shop->addCustomer1();
    Order o{};
    for (int i = 0; i < 6; ++i) o[i] = GameEngine::sharedEngine()->placeOrders[0][i];
    // The walk begun by the spawn is stopped so that it does not run on for a customer that is
    // gone; the order is copied before the place is freed.
    shop->customerSprites[0]->stopAllActions();
    shop->removeCus1Order();
    return o;
}

}  // namespace

// The sets hold the exact codes that must turn up over many orders, not just permitted ones: a
// listed code that never comes fails as much as an unlisted one that does. An empty set means that
// kind is never ordered.
struct OrderRules {
    const char* name;
    int level;
    bool hard;
    std::set<int> drinks, syrups, pastries;
    bool cream;  // from level 3 on every order has cream, half of them a syrup on top
};

void PrintTo(const OrderRules& c, std::ostream* os) {
    *os << c.name;
}

class OrderRulesTest : public ShopTest, public ::testing::WithParamInterface<OrderRules> {};

TEST_P(OrderRulesTest, OrdersFollowTheLevelRules) {
    const OrderRules& c = GetParam();
    continueAtLevel(c.level, c.hard);
    std::set<int> drinks, syrups, pastries;
    int milk = 0, cream = 0, syrup = 0;
    // Enough draws for the set comparisons to be firm: a drink picked one time in four is missed
    // by all 400 with a chance of 0.75 to the power 400, practically nil.
    const int samples = 400;
    for (int i = 0; i < samples; ++i) {
        const Order o = sampleOrder(shop());
        EXPECT_EQ(o[0], 1);
        drinks.insert(o[1]);
        const bool tea = o[1] == 4 || o[1] == 6;
        if (o[2] != 0) {
            EXPECT_EQ(o[2], 5);
            EXPECT_FALSE(tea) << "milk only goes with coffee";
            ++milk;
        }
        if (o[3] != 0) {
            EXPECT_EQ(o[3], 7);
            ++cream;
        }
        if (o[4] != 0) {
            EXPECT_NE(o[3], 0) << "a syrup only comes on top of cream";
            syrups.insert(o[4]);
            ++syrup;
        }
        if (o[5] != 0) pastries.insert(o[5]);
    }
    EXPECT_EQ(drinks, c.drinks);
    EXPECT_EQ(syrups, c.syrups);
    EXPECT_EQ(pastries, c.pastries);
    EXPECT_GT(milk, 0);
    EXPECT_EQ(cream, c.cream ? samples : 0);
    if (!c.syrups.empty()) {
        // With half of the orders carrying a syrup, about 200 of 400 are expected; the bounds
        // accept 101 to 299.
        EXPECT_GT(syrup, samples / 4);
        EXPECT_LT(syrup, samples * 3 / 4);
    }
}

const std::set<int> kCoffee{2, 3}, kNoTeaYet{2, 3}, kRedTea{2, 3, 6}, kAllDrinks{2, 3, 4, 6};
// The normal levels listed only add choices as they rise, the hard ones do not: hard level 1 draws
// all three syrups, level 5 chocolate alone, and level 8 chocolate and berry.
INSTANTIATE_TEST_SUITE_P(
    Levels, OrderRulesTest,
    ::testing::Values(
        OrderRules{"NormalLevel1", 1, false, kCoffee, {}, {}, false},
        OrderRules{"NormalLevel2", 2, false, kCoffee, {}, {13}, false},
        OrderRules{"NormalLevel3", 3, false, kCoffee, {}, {13}, true},
        OrderRules{"NormalLevel4", 4, false, kCoffee, {9}, {13}, true},
        OrderRules{"NormalLevel6", 6, false, kNoTeaYet, {9}, {12, 13}, true},
        OrderRules{"NormalLevel7", 7, false, kRedTea, {9}, {12, 13}, true},
        OrderRules{"NormalLevel8", 8, false, kRedTea, {9, 10}, {12, 13}, true},
        OrderRules{"NormalLevel9", 9, false, kAllDrinks, {9, 10}, {12, 13}, true},
        OrderRules{"NormalLevel10", 10, false, kAllDrinks, {8, 9, 10}, {12, 13}, true},
        OrderRules{"NormalLevel11", 11, false, kAllDrinks, {8, 9, 10}, {11, 12, 13}, true},
        OrderRules{"HardLevel1", 1, true, kAllDrinks, {8, 9, 10}, {11, 12, 13}, true},
        OrderRules{"HardLevel5", 5, true, kAllDrinks, {9}, {11, 12, 13}, true},
        OrderRules{"HardLevel8", 8, true, kAllDrinks, {9, 10}, {11, 12, 13}, true}),
    [](const ::testing::TestParamInfo<OrderRules>& p) { return std::string(p.param.name); });

// Replays the spawner's use of lrand48 and compares. The number of draws varies from five to
// eight, since the pastry kind, the milk and the syrup are drawn only when the earlier draws call
// for them. An extra, missing or moved draw in the spawner shifts the later values, so a change
// there must be mirrored here in the same order.
TEST_F(ShopTest, NewCustomerDrawsInTheGameOrder) {
    continueAtLevel(10);
    GameplayScene* s = shop();
    for (int customer = 0; customer < 30; ++customer) {
        SCOPED_TRACE(customer);
        // The draws of one customer at normal level 10, step by step.
        const long seed = 100 + customer;
        srand48(seed);
        const int look = int(lrand48() % 10) + 1;  // the other places have no look yet
        const int side = int(lrand48() % 2) + 1;
        const int drinkCodes[4] = {2, 3, 6, 4};
        const int drink = drinkCodes[lrand48() % 4];
        int pastry = 0;
        const int t = int(lrand48() % 3) + 1;
        // t is 1, 2 or 3, and 2 means no pastry, so about two customers in three order one; the
        // second draw is made for those alone. With draws leaving remainders 2 and 0, t is 3 and
        // the pastry is 13, the cupcake.
        if (t == 1 || t == 3) pastry = (int(lrand48() % 2) + 1) == 1 ? 13 : 12;
        int milk = 0;
        if (drink == 2 || drink == 3) milk = lrand48() % 2 == 1 ? 5 : 0;
        // 1 stands for cream alone and 2 for cream with a syrup; the cream slot is 7 either way at
        // this level.
        const int cream = int(lrand48() % 2) + 1;
        const int syrupCodes[3] = {9, 10, 8};
        const int syrup = cream == 2 ? syrupCodes[lrand48() % 3] : 0;

        // Seeding again with the same value lets addCustomer2 meet the very sequence just worked
        // out.
        srand48(seed);
        s->addCustomer2();
        EXPECT_EQ(s->looks[1], look);
        EXPECT_EQ(s->customerSprites[1]->isFlipX(), side == 1);
        EXPECT_EQ(s->customerSprites[1]->getPosition(),
                  eng::Point(side == 1 ? shop::kLeftEdgeX : shop::kRightEdgeX, shop::kStandingY));
        EXPECT_EQ(orderOf(2), (Order{1, drink, milk, 7, syrup, pastry}));
        s->customerSprites[1]->stopAllActions();
        s->removeCus2Order();
        // Cleared so that the next round starts with no look in use, as the single draw for the
        // look above assumes.
        s->looks[1] = 0;
    }
}

TEST_F(ShopTest, ThreePlacesNeverShareOneLook) {
    continueAtLevel(5);
    GameplayScene* s = shop();
    for (int shared = 1; shared <= 10; ++shared) {
        // Both other places are given the same look, which leaves nine of ten for place 3; all
        // nine must turn up and the shared one never.
        s->looks[0] = s->looks[1] = shared;
        std::set<int> drawn;
        for (int i = 0; i < 60; ++i) {
            s->addCustomer3();
            drawn.insert(s->looks[2]);
            s->customerSprites[2]->stopAllActions();
            s->removeCus3Order();
        }
        EXPECT_EQ(drawn.count(shared), 0u) << shared;
        EXPECT_EQ(drawn.size(), 9u) << shared;
    }
    // Two places may share a look.
    s->looks[0] = 4;
    // 0 stands for a place without a look, so look 4 is now in use once and place 3 may draw it
    // again.
    s->looks[1] = 0;
    std::set<int> drawn;
    for (int i = 0; i < 100; ++i) {
        s->addCustomer3();
        drawn.insert(s->looks[2]);
        s->customerSprites[2]->stopAllActions();
        s->removeCus3Order();
    }
    EXPECT_EQ(drawn.count(4), 1u);
}

TEST_F(ShopTest, ArrivingCustomerShowsItsOrderInTheBubble) {
    continueAtLevel(11);
    GameplayScene* s = shop();
    int checked = 0;
    for (int round = 0; round < 12; ++round) {
        s->addCustomer3();
        EXPECT_TRUE(s->customerSprites[2]->isVisible());
        EXPECT_FALSE(s->bubbles[2]->isVisible()) << "no bubble while walking in";
        driver.clearLogs();
        ASSERT_TRUE(runUntil(6, [&] { return s->waiting[2]; }));
        EXPECT_EQ(s->customerSprites[2]->getPosition(), shop::standingPoint(2));
        // A customer from the left edge walks in flipped, so the flip has to be undone on arrival.
        EXPECT_FALSE(s->customerSprites[2]->isFlipX());
        EXPECT_EQ(s->placeValue[2], 10);
        EXPECT_GE(count(driver.effectsPlayed(), "order.mp3"), 1);
        const Order o = orderOf(3);
        EXPECT_TRUE(s->bubbles[2]->isVisible());
        EXPECT_TRUE(s->bubbleCup[2]->isVisible());
        EXPECT_TRUE(s->bubbleDrink[2]->isVisible());
        EXPECT_EQ(s->bubbleMilk[2]->isVisible(), o[2] != 0);
        EXPECT_EQ(s->bubbleCream[2]->isVisible(), o[3] != 0);
        EXPECT_EQ(s->bubbleSyrup[2]->isVisible(), o[4] != 0);
        EXPECT_EQ(s->bubblePastry[2]->isVisible(), o[5] != 0);
        // The drink in the bubble is the one ordered, the coffee a little lower than the tea.
        const std::map<int, int> drinkRect{{2, GameplayScene::kRectCoffeeOneShot},
                                           {3, GameplayScene::kRectCoffeeTwoShots},
                                           {4, GameplayScene::kRectGreenTea},
                                           {6, GameplayScene::kRectRedTea}};
        EXPECT_EQ(s->bubbleDrink[2]->getTextureRect(), s->sheetRects[drinkRect.at(o[1])]);
        EXPECT_EQ(s->bubbleDrink[2]->getPosition().y, o[1] == 4 || o[1] == 6 ? 256 : 252);
        ++checked;
        s->removeCustomer3(false);
        // The next round spawns at the same place, so it has to be free again first.
        ASSERT_TRUE(runUntil(6, [&] { return engine()->placeTaken[2] == 0; }));
    }
    EXPECT_EQ(checked, 12);
}

// The stages are counted from the arrival at the place, not from the spawn. With a patience of 7 s
// the worth falls from 10 to 7, 5 and 3 after 28, 49 and 70 s, and the customer gives up after 91
// s, well inside the 180 s of the level clock.
TEST_F(ShopTest, PatienceRunsDownThroughItsStagesAtFourSevenTenAndThirteenSteps) {
    continueAtLevel(1);
    GameplayScene* s = shop();
    s->addCustomer1();
    ASSERT_TRUE(runUntil(6, [&] { return s->waiting[0]; }));
    const long arrival = eng::SceneManager::get().frame();
    // Another customer, arrived later, must keep its own worth.
    s->addCustomer2();
    ASSERT_TRUE(runUntil(6, [&] { return s->waiting[1]; }));
    const long secondArrival = eng::SceneManager::get().frame();

    const double P = patience;  // 7 s
    struct Stage {
        double steps;
        int worthBefore, worthAfter, frameAfter;
    };
    const Stage stages[] = {{4, 10, 7, 2}, {7, 7, 5, 3}, {10, 5, 3, 1}};
    const auto frameOf = [&](int look, int f) {
        return s->sheetRects[GameplayScene::characterRect(look, f)];
    };
    EXPECT_EQ(s->customerSprites[0]->getTextureRect(), frameOf(s->looks[0], 2));
    for (const Stage& st : stages) {
        SCOPED_TRACE(st.steps);
        const long change = arrival + long(st.steps * P * 60);
        // Stops 3 frames short of the change to see the old worth; the 6 frames that follow end 3
        // past it. The first stage changes 4 * 7 * 60 = 1680 frames after arrival and is checked
        // at 1677 and 1683.
        driver.frames(int(change - 3 - eng::SceneManager::get().frame()));
        EXPECT_EQ(s->placeValue[0], st.worthBefore);
        driver.frames(6);
        EXPECT_EQ(s->placeValue[0], st.worthAfter);
        EXPECT_EQ(s->customerSprites[0]->getTextureRect(), frameOf(s->looks[0], st.frameAfter));
        EXPECT_TRUE(s->waiting[0]);
        const double secondWaited = double(eng::SceneManager::get().frame() - secondArrival) / 60;
        // Of the three stages only the first can meet this condition: place 2 was filled within 6
        // s of place 1, so at the 49 s stage it has already waited over 42 s. The 0.2 s keeps the
        // check off the change itself.
        if (secondWaited < 4 * P - 0.2) {
            EXPECT_EQ(s->placeValue[1], 10);
        }
    }
    const long leaves = arrival + long(13 * P * 60);
    driver.frames(int(leaves - 3 - eng::SceneManager::get().frame()));
    EXPECT_TRUE(s->waiting[0]);
    EXPECT_EQ(s->placeValue[0], 3);
    driver.frames(6);
    EXPECT_FALSE(s->waiting[0]);
    EXPECT_EQ(s->placeValue[0], 0);
    EXPECT_FALSE(s->bubbles[0]->isVisible());
    EXPECT_EQ(engine()->placeTaken[0], 1) << "the place stays taken while it walks off";
    // Unserved, it walks straight back to an edge and only then frees the place.
    ASSERT_TRUE(runUntil(6, [&] { return engine()->placeTaken[0] == 0; }));
    const float x = s->customerSprites[0]->getPosition().x;
    EXPECT_TRUE(x == -50 || x == 530) << x;
    EXPECT_FALSE(s->customerSprites[0]->isVisible());
    EXPECT_EQ(orderOf(1), Order{});
    EXPECT_EQ(s->customersOnScreen, 1);
}

struct SpawnLimit {
    const char* name;
    int level;
    // Both a ceiling for each frame and a number that must be reached at least once.
    int most;
};

void PrintTo(const SpawnLimit& c, std::ostream* os) {
    *os << c.name;
}

class SpawnLimitTest : public ShopTest, public ::testing::WithParamInterface<SpawnLimit> {};

TEST_P(SpawnLimitTest, SpawnerKeepsToItsNumberOfCustomers) {
    continueAtLevel(GetParam().level);
    GameplayScene* s = shop();
    int most = 0;
    // 150 s of play stays below the 180 s level clock, so time does not run out before the last
    // frame.
    for (int frame = 0; frame < 150 * 60; ++frame) {
        driver.frames(1);
        int shown = 0;
        for (eng::Sprite* c : s->customerSprites) shown += c->isVisible();
        EXPECT_EQ(shown, s->customersOnScreen);
        most = std::max(most, s->customersOnScreen);
        // FAIL returns from the test, so one breach is not reported again for thousands of frames.
        if (s->customersOnScreen > GetParam().most) FAIL() << "frame " << frame;
    }
    EXPECT_EQ(most, GetParam().most);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, SpawnLimitTest,
    ::testing::Values(SpawnLimit{"NormalLevel1", 1, 1}, SpawnLimit{"NormalLevel2", 2, 1},
                      SpawnLimit{"NormalLevel3", 3, 2}, SpawnLimit{"NormalLevel4", 4, 3}),
    [](const ::testing::TestParamInfo<SpawnLimit>& p) { return std::string(p.param.name); });
