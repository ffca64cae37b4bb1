// The shop bot plays the coffee shop through station taps and cup drags like a player.
#include <cstdio>
#include <cstring>

#include "autoplay/ShopBot.h"
#include "campaign/GameEngine.h"
#include "campaign/GameGlobals.h"
#include "engine/SceneManager.h"
#include "shop/GameplayScene.h"
#include "tests/soak/BotFixture.h"

namespace {

// The tap points come from the shop's own station table, so they follow a change of layout. Inside
// the brackets the shop:: name is the index into that table; the constant declared here is the
// point.
constexpr eng::Point kCupsStack{shop::stations[shop::kCupsStack].x,
                                shop::stations[shop::kCupsStack].y};
constexpr eng::Point kMachineLeft{shop::stations[shop::kMachineLeft].x,
                                  shop::stations[shop::kMachineLeft].y};  // one shot
constexpr eng::Point kMachineRight{shop::stations[shop::kMachineRight].x,
                                   shop::stations[shop::kMachineRight].y};  // two shots
constexpr eng::Point kPauseButton = shop::kPauseButton;

class ShopBotTest : public BotTest {
  protected:
    GameplayScene* shop() const { return driver.screenAs<GameplayScene>(); }
    // Points into the controller's live array, so each read sees the counter as it is now, not a
    // copy from an earlier frame.
    static const int* counter() { return GameEngine::sharedEngine()->assembledOrder; }
    static bool counterEmpty() {
        for (int s = 0; s < 6; ++s)
            if (counter()[s]) return false;
        return true;
    }
    // Runs the shop without the bot until a customer waits; returns its place (0 to 2).
    int waitForCustomer() {
        // Gives up after 3600 frames, one minute of game time.
        for (int i = 0; i < 60 * 60; ++i) {
            for (int p = 0; p < 3; ++p)
                if (shop()->waiting[p]) return p;
            driver.frames(1);
        }
        // ADD_FAILURE with a return stands in for a fatal assertion, which GoogleTest allows only
        // in functions returning void. Callers check for -1 before they use the place as an index.
        ADD_FAILURE() << "no customer came";
        return -1;
    }
    void printLines() const {
        for (const auto& line : lines) std::printf("%s\n", line.c_str());
    }
};

TEST_F(ShopBotTest, PassesNormalLevelsOneToTenFromAFreshStart) {
    startNormalRun();
    // A reference, so the condition below sees the counts change while the bot plays. It also ends
    // the run at the first lost level, which is why the losses are checked separately afterwards.
    const auto& progress = bot.progress();
    // Ten levels of at most 180 s, each followed by a 5 s results screen.
    bool done = play(10 * 190, [&] { return progress.levelsPassed >= 10 || progress.levelsLost; });
    // Printed before the assertion, so the progress lines appear even when the run times out.
    printLines();
    ASSERT_TRUE(done);
    EXPECT_EQ(progress.levelsLost, 0);
    EXPECT_EQ(progress.levelsPassed, 10);
    EXPECT_EQ(progress.bestLevel, 10);
    EXPECT_GE(score, 1290) << "the goal of level 10";
    EXPECT_EQ(bot.shopBot().stats().trashed, 0) << "a bot that reads orders right wastes nothing";
}

TEST_F(ShopBotTest, PassesHardLevelOne) {
    startHardRun();
    const auto& progress = bot.progress();
    // 190 s covers one level of at most 180 s and its 5 s results screen.
    bool done = play(190, [&] { return progress.levelsPassed >= 1 || progress.levelsLost; });
    printLines();
    ASSERT_TRUE(done);
    EXPECT_EQ(progress.levelsPassed, 1);
    EXPECT_GE(score, 250);
}

TEST_F(ShopBotTest, ThrowsAwayACounterNobodyOrderedAndThenServes) {
    startNormalRun();
    int place = waitForCustomer();
    ASSERT_GE(place, 0);
    // Level 1 orders one or two shots: pour the other one.
    int drink = GameEngine::sharedEngine()->placeOrders[place][1];
    // These taps come from the driver, not the bot, so they don't count in the bot's statistics
    // checked below.
    driver.tap(kCupsStack);
    driver.tap(drink == 2 ? kMachineRight : kMachineLeft);
    // Slot 1 holds 2 for one shot and 3 for two. If the customer ordered 2, the right machine
    // pours 3; otherwise the left one pours 2, so the counter never matches this order.
    ASSERT_EQ(counter()[1], drink == 2 ? 3 : 2);

    // Stops at the first frame with the counter cleared, before the bot goes on to assemble the
    // right order; that keeps the tap count below at one.
    ASSERT_TRUE(play(2, [&] { return bot.shopBot().stats().trashed > 0 && counterEmpty(); }));
    EXPECT_EQ(bot.shopBot().stats().trashed, 1);
    EXPECT_EQ(bot.shopBot().stats().taps, 1) << "the bin is the first thing the bot taps";
    // play() returns as soon as the score leaves zero, so the exact 10 is what the first paid
    // order brought.
    ASSERT_TRUE(play(20, [] { return score > 0; }));
    EXPECT_EQ(score, 10);
}

TEST_F(ShopBotTest, ACustomerWhoLeavesMidOrderDoesNotStallTheBot) {
    startNormalRun();
    ASSERT_GE(waitForCustomer(), 0);
    // Let the bot put the cup and the drink down, then send its customer off unserved.
    ASSERT_TRUE(play(2, [&] { return counter()[1] != 0; }));
    // target() counts places from 0, like waiting[] and the table of member functions below, and
    // must not be negative when it picks from them.
    int place = bot.shopBot().target();
    ASSERT_GE(place, 0);
    GameplayScene* s = shop();
    void (GameplayScene::*leave[3])(bool) = {&GameplayScene::removeCustomer1,
                                             &GameplayScene::removeCustomer2,
                                             &GameplayScene::removeCustomer3};
    (s->*leave[place])(false);
    ASSERT_FALSE(s->waiting[place]);

    // The next customers get served, with or without what was left on the counter.
    ASSERT_TRUE(play(60, [] { return score >= 10; }));
    // What is left on the counter may suit a later customer or go in the bin, so both none and one
    // thrown away are accepted.
    EXPECT_LE(bot.shopBot().stats().trashed, 1);
}

TEST_F(ShopBotTest, WaitsWhileThePlayerHasPausedAndResumesOnlyWhenAllowedTo) {
    startNormalRun();
    ASSERT_GE(waitForCustomer(), 0);
    driver.tap(kPauseButton);
    ASSERT_TRUE(eng::SceneManager::get().isPaused());
    long before = sink.downs;
    // The condition never holds, so this runs all 180 frames with the bot getting its turn before
    // each.
    play(3, [] { return false; });
    EXPECT_EQ(sink.downs, before);
    EXPECT_TRUE(counterEmpty());

    // A second driver on the same sink, this one allowed to resume. It acts only until the pause
    // ends; after that the fixture's own bot serves the customer.
    autoplay::Autoplay resumer(sink, {0, true});
    for (int i = 0; i < 10 && eng::SceneManager::get().isPaused(); ++i) {
        resumer.beforeFrame();
        driver.frames(1);
    }
    EXPECT_FALSE(eng::SceneManager::get().isPaused());
    ASSERT_TRUE(play(20, [] { return score > 0; }));
}

TEST_F(ShopBotTest, ALostLevelEndsInGameOverAndTheBotTouchesNothingThere) {
    startNormalRun();
    goalScore = 1000000;  // out of reach: the clock runs out
    const auto& progress = bot.progress();
    // 200 s outlasts the longest level, 180 s, so the clock must have run out by then.
    ASSERT_TRUE(play(200, [&] { return progress.levelsLost > 0; }));
    // rfind with position 0 tests only the start of the line, leaving the score itself open.
    EXPECT_EQ(lines.back().rfind("level 1 lost, score ", 0), 0u) << lines.back();
    long before = sink.downs;
    play(10, [] { return false; });
    EXPECT_EQ(sink.downs, before) << "the bot only plays the shop and the mini-game";
    EXPECT_NE(screenClass(), "GameplayScene");
}

}  // namespace
