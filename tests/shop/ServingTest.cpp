// Serving: the drag from the counter, the slot-by-slot check, scoring by worth and streak, the
// badge, smoke over a wrong serve, and releases over overlapping customers.
#include <set>

#include "ShopFixture.h"

namespace {

const char* thanksOf(int look) {
    static const char* const sounds[10] = {
        "thanks_male.mp3", "woo_hoo.mp3", "woo_hoo.mp3", "yum.mp3",       "Thank_you.mp3",
        "thanks_male.mp3", "yum.mp3",     "yum.mp3",     "Cool_male.mp3", "yum.mp3"};
    return sounds[look - 1];
}

}  // namespace

TEST_F(ShopTest, RightOrderScoresSendsTheCustomerOffHappyAndClearsTheCounter) {
    continueAtLevel(3);
    const int place = waitForCustomer();
    ASSERT_NE(place, 0);
    GameplayScene* s = shop();
    const int p = place - 1;
    const int look = s->looks[p];
    assemble(orderOf(place));
    driver.clearLogs();
    dragOrderTo(place);

    EXPECT_EQ(score, 10);
    EXPECT_EQ(multiplier, 2);
    EXPECT_EQ(driver.nodesWithText("2x").size(), 1u);
    EXPECT_EQ(driver.nodesWithText("10").size(), 1u);
    EXPECT_EQ(hud()->getChildByTag(HUDLayer::kBadgeTag), nullptr) << "no badge for a 2x streak";
    const auto effects = driver.effectsPlayed();
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0], "swoosh.mp3");
    EXPECT_EQ(effects[1], thanksOf(look));
    EXPECT_EQ(s->customerSprites[p]->getTextureRect(),
              s->sheetRects[GameplayScene::characterRect(look, 0)]);
    EXPECT_FALSE(s->waiting[p]);
    EXPECT_FALSE(s->bubbles[p]->isVisible());
    EXPECT_GT(s->customerSprites[p]->numberOfRunningActions(), 0);
    EXPECT_EQ(assembled(), Order{});
    EXPECT_FALSE(s->orderCup->isVisible());
    EXPECT_EQ(s->orderCup->getPosition(), shop::kCupSpot);

    // It skips off through its exit points and frees the place at the end.
    ASSERT_TRUE(runUntil(8, [&] { return engine()->placeTaken[p] == 0; }));
    EXPECT_FALSE(s->customerSprites[p]->isVisible());
    const float x = s->customerSprites[p]->getPosition().x;
    EXPECT_TRUE(x < 0 || x > 480) << x;
}

TEST_F(ShopTest, StreakRaisesThePointsUpToFiveTimesTheWorth) {
    continueAtLevel(1);
    const int expectedPoints[] = {10, 20, 30, 40, 50, 50, 50};
    const char* const labels[] = {"2x", "3x", "4x", "5x", "6x", "6x", "6x"};
    const char* const badges[] = {nullptr,     "bt_x2.png", "bt_x3.png", "bt_x4.png",
                                  "bt_x5.png", "bt_x5.png", "bt_x5.png"};
    for (int n = 0; n < 7; ++n) {
        SCOPED_TRACE(n);
        const int place = waitForCustomer();
        ASSERT_NE(place, 0);
        ASSERT_EQ(shop()->placeValue[place - 1], 10);
        const int before = score;
        serve(place);
        EXPECT_EQ(score - before, expectedPoints[n]);
        EXPECT_EQ(driver.nodesWithText(labels[n]).size(), 1u);
        eng::Node* badge = hud()->getChildByTag(HUDLayer::kBadgeTag);
        if (!badges[n]) {
            EXPECT_EQ(badge, nullptr);
            continue;
        }
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(testing_support::GameDriver::imageOf(badge), badges[n]);
        EXPECT_EQ(badge->getPosition(), eng::Point(shop::kStandingX[place - 1], shop::kBadgeY));
        EXPECT_EQ(badge->getScaleX(), 2.0f);
        EXPECT_EQ(badge->getZOrder(), 2);
    }
}

TEST_F(ShopTest, EachBadgeGoesOneSecondAfterItShows) {
    continueAtLevel(1);
    GameplayScene* s = shop();
    bringCustomer(1);
    bringCustomer(2);
    multiplier = 3;
    serve(1);
    const long firstShown = eng::SceneManager::get().frame();
    ASSERT_EQ(driver.nodesWithImage("bt_x3.png").size(), 1u);
    driver.advance(0.5);
    serve(2);
    const long secondShown = eng::SceneManager::get().frame();
    ASSERT_EQ(driver.nodesWithImage("bt_x4.png").size(), 1u);
    ASSERT_EQ(s->hud->getChildByTag(HUDLayer::kBadgeTag) != nullptr, true);

    long firstGone = 0, secondGone = 0;
    runUntil(3, [&] {
        const long now = eng::SceneManager::get().frame();
        if (!firstGone && driver.nodesWithImage("bt_x3.png").empty()) firstGone = now;
        if (!secondGone && driver.nodesWithImage("bt_x4.png").empty()) secondGone = now;
        return firstGone && secondGone;
    });
    EXPECT_NEAR(firstGone - firstShown, 60, 2);
    EXPECT_NEAR(secondGone - secondShown, 60, 2);
}

TEST_F(ShopTest, WrongOrderResetsTheStreakSmokesAndPutsTheOrderBack) {
    continueAtLevel(1);
    GameplayScene* s = shop();
    bringCustomer(1);
    multiplier = 4;
    // Only the cup: every slot must match, the empty ones too.
    tapStation("cups_stack.png");
    const Order onCounter = assembled();
    driver.clearLogs();
    dragOrderTo(1);

    EXPECT_EQ(multiplier, 1);
    EXPECT_EQ(driver.nodesWithText("1x").size(), 1u);
    EXPECT_EQ(score, 0);
    EXPECT_TRUE(s->waiting[0]);
    EXPECT_EQ(assembled(), onCounter);
    EXPECT_TRUE(s->orderCup->isVisible());
    EXPECT_EQ(s->orderCup->getPosition(), shop::kCupSpot);
    EXPECT_TRUE(s->smokePlaying[0]);
    EXPECT_TRUE(s->smokeSprites[0]->isVisible());
    EXPECT_EQ(s->smokeSprites[0]->numberOfRunningActions(), 1);
    EXPECT_EQ(hud()->getChildByTag(HUDLayer::kBadgeTag), nullptr);

    // The puff alternates its two frames while it shows.
    std::set<std::pair<float, float>> pictures;
    for (int i = 0; i < 30; ++i) {
        driver.frames(1);
        const eng::Rect r = s->smokeSprites[0]->getTextureRect();
        pictures.insert({r.origin.x, r.size.width});
    }
    EXPECT_EQ(pictures.size(), 2u);
    // A second wrong serve while it smokes does not start a second animation.
    dragOrderTo(1);
    EXPECT_EQ(s->smokeSprites[0]->numberOfRunningActions(), 1);

    ASSERT_TRUE(runUntil(2.5, [&] { return !s->smokePlaying[0]; }));
    EXPECT_FALSE(s->smokeSprites[0]->isVisible());
    EXPECT_EQ(s->smokeSprites[0]->numberOfRunningActions(), 0);
    EXPECT_TRUE(s->waiting[0]);
}

TEST_F(ShopTest, DragMustBeginOnTheCupsArea) {
    continueAtLevel(1);
    GameplayScene* s = shop();
    bringCustomer(1);
    assemble(orderOf(1));
    const Order onCounter = assembled();

    // A touch that begins off the cup pulls the order along inside the cup's area...
    driver.down(1, {420, 290});
    driver.frames(1);
    driver.move(1, {300, 150});
    driver.frames(1);
    EXPECT_EQ(s->orderCup->getPosition(), eng::Point(300, 150));
    EXPECT_EQ(s->orderPastry->getPosition(), eng::Point(300, 150) + shop::kPastryOffset);
    // ...but its release on the customer serves nobody and puts the order back.
    driver.move(1, {200, 200});
    driver.frames(1);
    driver.up(1, customerAt(1));
    driver.frames(1);
    EXPECT_EQ(score, 0);
    EXPECT_TRUE(s->waiting[0]);
    EXPECT_EQ(assembled(), onCounter);
    EXPECT_EQ(s->orderCup->getPosition(), shop::kCupSpot);
    EXPECT_FALSE(s->smokePlaying[0]);

    // A touch that moves away from the order does not drag it.
    driver.down(1, kDragStart);
    driver.move(1, {470, 300});
    EXPECT_EQ(s->orderCup->getPosition(), shop::kCupSpot);
    driver.up(1, {470, 300});
    driver.frames(1);

    // Releasing away from every customer only puts the order back.
    driver.drag(kDragStart, {250, 200});
    EXPECT_EQ(assembled(), onCounter);
    EXPECT_EQ(s->orderCup->getPosition(), shop::kCupSpot);

    // A drop on the counter with no cup serves nobody either.
    tapStation("ob_trash.png");
    driver.drag(kDragStart, customerAt(1));
    EXPECT_TRUE(s->waiting[0]);
    EXPECT_FALSE(s->smokePlaying[0]);
}

TEST_F(ShopTest, OverlappingHitAreasAreCheckedLeftToRight) {
    continueAtLevel(1);
    GameplayScene* s = shop();
    bringCustomer(1);
    bringCustomer(2);
    const eng::Point overlap{205, 245};
    ASSERT_TRUE(s->rectOfSprite(s->customerSprites[0]).containsPoint(overlap));
    ASSERT_TRUE(s->rectOfSprite(s->customerSprites[1]).containsPoint(overlap));

    // Two different orders, so that each check can only pass at one place.
    while (orderOf(1) == orderOf(2)) {
        s->removeCustomer2(false);
        ASSERT_TRUE(runUntil(10, [&] { return engine()->placeTaken[1] == 0; }));
        bringCustomer(2);
    }

    // The order of place 2 first fails at place 1, which resets the streak, then serves place 2.
    multiplier = 3;
    assemble(orderOf(2));
    driver.drag(kDragStart, overlap);
    EXPECT_FALSE(s->waiting[1]);
    EXPECT_TRUE(s->waiting[0]);
    EXPECT_TRUE(s->smokePlaying[0]);
    EXPECT_EQ(score, 10);

    // Now the right order for place 1: it is served; place 2 is leaving and not checked.
    assemble(orderOf(1));
    driver.drag(kDragStart, overlap);
    EXPECT_FALSE(s->waiting[0]);
    EXPECT_EQ(score, 10 + 20);
    EXPECT_FALSE(s->smokePlaying[1]);
}

TEST_F(ShopTest, ServingTheLeftPlaceInAnOverlapLeavesTheRightOneWithAnEmptyCounter) {
    continueAtLevel(1);
    GameplayScene* s = shop();
    bringCustomer(1);
    bringCustomer(2);
    multiplier = 3;
    assemble(orderOf(1));
    driver.drag(kDragStart, {205, 245});
    EXPECT_FALSE(s->waiting[0]);
    EXPECT_EQ(score, 30);
    // Place 2 was checked against the emptied counter and failed.
    EXPECT_TRUE(s->waiting[1]);
    EXPECT_TRUE(s->smokePlaying[1]);
    EXPECT_EQ(multiplier, 1);
}

TEST_F(ShopTest, PausedShopTakesNoTouches) {
    continueAtLevel(1);
    GameplayScene* s = shop();
    bringCustomer(1);
    assemble(orderOf(1));
    driver.tap(kPauseButton);
    ASSERT_TRUE(eng::SceneManager::get().isPaused());
    driver.drag(kDragStart, customerAt(1));
    EXPECT_FALSE(s->draggingOrder);
    EXPECT_EQ(s->orderCup->getPosition(), shop::kCupSpot);
    EXPECT_TRUE(s->waiting[0]);
    EXPECT_EQ(score, 0);
}

// A pause that comes while the right order is on its way to the customer (the pause button under
// a second finger, the game sent to the background) ends the drag: the order is back on the
// counter, and letting go over the customer, paused or after, serves nobody.
using testing_support::GameDriver;
void tapPause(GameDriver& driver) {
    driver.tap(shop::kPauseButton);
}
void tapResume(GameDriver& driver) {
    driver.screenAs<GameplayScene>()->hud->resumeGame(nullptr);
}
// What the application does as it goes to the background and comes back.
void toBackground(GameDriver&) {
    eng::SceneManager::get().pauseApplication();
}
void backFromBackground(GameDriver&) {
    eng::SceneManager::get().resumeApplication();
}

struct OvertakingPause {
    const char* name;
    void (*pause)(GameDriver&);
    void (*resume)(GameDriver&);
    bool releasedWhilePaused;
};

const OvertakingPause kOvertakingPauses[] = {
    {"PauseButtonReleasedPaused", tapPause, tapResume, true},
    {"PauseButtonReleasedAfterResume", tapPause, tapResume, false},
    {"BackgroundReleasedThere", toBackground, backFromBackground, true},
    {"BackgroundReleasedAfterComingBack", toBackground, backFromBackground, false},
};

TEST_F(ShopTest, APauseDuringTheDragServesNobody) {
    for (const OvertakingPause& c : kOvertakingPauses) {
        SCOPED_TRACE(c.name);
        driver.relaunch();
        srand48(kSeed);
        continueAtLevel(1);
        GameplayScene* s = shop();
        bringCustomer(1);
        assemble(orderOf(1));
        const eng::Point customer = customerAt(1);
        driver.down(1, kDragStart);
        driver.move(1, {200, 150});
        driver.frames(1);
        ASSERT_EQ(s->orderCup->getPosition(), eng::Point(200, 150));
        c.pause(driver);
        driver.frames(1);
        ASSERT_TRUE(eng::SceneManager::get().isPaused());
        driver.move(1, customer);
        driver.frames(1);
        EXPECT_EQ(s->orderCup->getPosition(), shop::kCupSpot);
        if (!c.releasedWhilePaused) c.resume(driver);
        driver.up(1, customer);
        driver.frames(1);
        if (c.releasedWhilePaused) c.resume(driver);
        driver.frames(1);
        EXPECT_FALSE(eng::SceneManager::get().isPaused());
        EXPECT_EQ(score, 0);
        EXPECT_TRUE(s->waiting[0]);
        EXPECT_EQ(assembled(), orderOf(1)) << "the order stays on the counter";
        EXPECT_EQ(s->orderCup->getPosition(), shop::kCupSpot);
        // The order still serves with a fresh drag.
        dragOrderTo(1);
        EXPECT_GT(score, 0);
    }
}

TEST_F(ShopTest, CancelledDragPutsTheOrderBackAndServesNobody) {
    continueAtLevel(1);
    GameplayScene* s = shop();
    bringCustomer(1);
    assemble(orderOf(1));
    driver.down(1, kDragStart);
    driver.move(1, {200, 150});
    driver.frames(1);
    ASSERT_TRUE(s->draggingOrder);
    ASSERT_EQ(s->orderCup->getPosition(), eng::Point(200, 150));
    eng::TouchDispatcher::get().touchesCancelled({{1, customerAt(1)}});
    driver.frames(1);
    EXPECT_FALSE(s->draggingOrder);
    EXPECT_EQ(s->orderCup->getPosition(), shop::kCupSpot);
    EXPECT_TRUE(s->waiting[0]);
    EXPECT_EQ(score, 0);
    // The next touch that ends on the customer without starting on the cup serves nothing.
    driver.down(1, {420, 290});
    driver.up(1, customerAt(1));
    driver.frames(1);
    EXPECT_TRUE(s->waiting[0]);
}
