// The catch bot plays the mini-game through the tap zones like a player.
#include <cstdio>

#include "autoplay/CatchBot.h"
#include "engine/SceneManager.h"
#include "minigame/EGGameplayScene.h"
#include "minigame/EGGlobals.h"
#include "tests/soak/BotFixture.h"

namespace {

class CatchBotTest : public BotTest {
  protected:
    EGGameplayScene* field() const { return driver.screenAs<EGGameplayScene>(); }
    // Runs the field without the bot until a cupcake is on the belts.
    void waitForCupcake() {
        for (int i = 0; i < 600 && field()->fallingEggs.empty(); ++i) driver.frames(1);
        ASSERT_FALSE(field()->fallingEggs.empty());
    }
};

TEST_F(CatchBotTest, PassesLevelsOneToFiveOfANewRunWithoutAMiss) {
    startMiniGameRun();
    const auto& progress = bot.progress();
    bool done =
        play(15 * 60, [&] { return progress.miniLevelsPassed >= 5 || progress.miniRunsLost > 0; });
    for (const auto& line : lines) std::printf("%s\n", line.c_str());
    ASSERT_TRUE(done);
    EXPECT_EQ(progress.miniLevelsPassed, 5);
    EXPECT_EQ(progress.miniRunsLost, 0);
    EXPECT_EQ(eggLives, 3) << "the bot missed a cupcake";
    // 10 + 15 + 20 + 25 + 30 catches, one point each.
    EXPECT_EQ(eggPoints, 100);
    EXPECT_EQ(lines.back(), "mini-game level 5 passed, 100 points");
}

TEST_F(CatchBotTest, TapsAZoneOnlyWhenTheGirlStandsAtAnotherBelt) {
    startMiniGameRun();
    waitForCupcake();
    const int belt = autoplay::CatchBot::nextBelt(field());
    ASSERT_GE(belt, 1);

    // Already there: the bot leaves her alone.
    driver.tap(autoplay::CatchBot::kZoneCentres[belt - 1]);
    ASSERT_EQ(field()->catcherPosition, belt);
    long before = sink.downs;
    play(0.2, [] { return false; });
    EXPECT_EQ(sink.downs, before);

    // Elsewhere: one tap on the cupcake's zone brings her back.
    const int other = belt % 4 + 1;
    driver.tap(autoplay::CatchBot::kZoneCentres[other - 1]);
    ASSERT_EQ(field()->catcherPosition, other);
    play(0.2, [] { return false; });
    EXPECT_EQ(sink.downs, before + 1);
    EXPECT_EQ(field()->catcherPosition, belt);
}

TEST_F(CatchBotTest, WaitsWhileThePlayerHasPausedAndResumesOnlyWhenAllowedTo) {
    startMiniGameRun();
    waitForCupcake();
    driver.tap(478, 60);  // the pause button, beside the bottom-right zone
    ASSERT_TRUE(eng::SceneManager::get().isPaused());
    long before = sink.downs;
    play(2, [] { return false; });
    EXPECT_EQ(sink.downs, before);
    EXPECT_TRUE(eng::SceneManager::get().isPaused());

    autoplay::Autoplay resumer(sink, {0, true});
    for (int i = 0; i < 10 && eng::SceneManager::get().isPaused(); ++i) {
        resumer.beforeFrame();
        driver.frames(1);
    }
    EXPECT_FALSE(eng::SceneManager::get().isPaused());
}

}  // namespace
