// Continuing a run from a store that holds values the game never writes: nothing crashes, hangs
// or spins, and the run goes on in a state the game could have reached by itself.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>

#include "campaign/GameEngine.h"
#include "campaign/GameGlobals.h"
#include "engine/Menu.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "minigame/EGGameplayScene.h"
#include "minigame/EGGlobals.h"
#include "minigame/EGMainMenu.h"
#include "tests/monkey/FrameWatch.h"
#include "tests/soak/BotFixture.h"

namespace {

// The shop runs about fifteen timers and the mini-game about ten; a timer that fired more than
// once a frame would show here as hundreds.
constexpr int kMostFiresInAFrame = 40;

eng::SettingsStore& store() {
    return eng::SettingsStore::get();
}

// The store holds no NaN (it refuses to set one and to read one back), so a NaN can only come
// from a hand-edited file: the saved run is flushed, its lines for `keys` get the text "nan", and
// the store reads the file again.
void writeNaNByHand(std::initializer_list<const char*> keys) {
    ASSERT_TRUE(store().flush());
    const std::string path = store().path();
    std::ifstream in(path);
    std::string text, line;
    while (std::getline(in, line)) {
        for (const char* key : keys)
            if (line.rfind(std::string("float ") + key + " ", 0) == 0)
                line = std::string("float ") + key + " nan";
        text += line + "\n";
    }
    in.close();
    std::ofstream(path, std::ios::trunc) << text;
    store().open(path);
}

struct DamagedRun {
    const char* name;
    std::function<void()> damage;  // writes the damaged keys over a sound saved run
    std::function<void()> chosen;  // checks what the game made of them once the run is on
};

void PrintTo(const DamagedRun& c, std::ostream* os) {
    *os << c.name;
}

std::string caseName(const ::testing::TestParamInfo<DamagedRun>& info) {
    return info.param.name;
}

// ------------------------------------------------------------------------------- the shop

// A sound saved run at level 3, the way the level change writes it.
void saveShopRun() {
    store().setInteger("levelSave", 3);
    store().setInteger("lvlTypeSave", 3);
    store().setInteger("scoreSave", 100);
    store().setInteger("goalSave", 150);
    store().setInteger("increaseSave", 80);
    store().setFloat("spawnSave", 2.6f);
    store().setFloat("patienceSave", 6.8f);
    store().setFloat("movementSave", 4.6f);
    store().setBool("difficultySave", false);
}

void expectIntervalsPlayable() {
    for (float interval : {spawnRate, patience, movementSpeed}) {
        EXPECT_TRUE(std::isfinite(interval));
        EXPECT_GE(interval, GameEngine::kShortestInterval);
    }
}

// The shortest intervals of a normal run: where its level-ups stop.
void expectShortestIntervals() {
    EXPECT_GT(spawnRate, 1.59f);
    EXPECT_LT(spawnRate, 1.6f);
    EXPECT_NEAR(patience, 1.9f, 0.01);
    EXPECT_LT(patience, 2.0f);
    EXPECT_NEAR(movementSpeed, 2.0f, 0.01);
    EXPECT_LT(movementSpeed, 2.2f);
}

class DamagedShopSave : public BotTest, public ::testing::WithParamInterface<DamagedRun> {};

TEST_P(DamagedShopSave, ContinuingPlaysOnWithoutCrashHangOrSpin) {
    saveShopRun();
    GetParam().damage();
    GameEngine::sharedEngine()->continued();
    driver.frames(1);
    ASSERT_EQ(screenClass(), "GameplayScene");
    GetParam().chosen();

    // The bot serves whoever comes; a minute and a half of play, checked frame by frame.
    monkey::FrameWatch watch;
    watch.run(driver, 90 * 60, [this] { bot.beforeFrame(); });
    EXPECT_EQ(watch.framesRun, 90 * 60);
    EXPECT_EQ(watch.broken, "") << "at frame " << watch.brokenAtFrame;
    EXPECT_LE(watch.mostFiresInAFrame, kMostFiresInAFrame);
    for (const std::string& screen : watch.screens)
        EXPECT_TRUE(screen == "GameplayScene" || screen == "ResultsScreen" || screen == "GameOver")
            << screen;
    EXPECT_GE(score, 0) << "the score wrapped around";
    EXPECT_GE(goalScore, 0) << "the goal wrapped around";
    EXPECT_GE(currentLevel, 1);
    EXPECT_GE(newLevel, 0);
    EXPECT_LE(newLevel, 8);
}

INSTANTIATE_TEST_SUITE_P(
    Store, DamagedShopSave,
    ::testing::Values(
        DamagedRun{"ShopType99", [] { store().setInteger("lvlTypeSave", 99); },
                   // Brought back into the eight-step cycle of shop types.
                   [] { EXPECT_EQ(newLevel, 3); }},
        DamagedRun{"NegativeLevel", [] { store().setInteger("levelSave", -7); },
                   [] { EXPECT_EQ(currentLevel, 1); }},
        DamagedRun{"HugeLevel", [] { store().setInteger("levelSave", INT_MAX); },
                   [] { EXPECT_EQ(currentLevel, INT_MAX); }},
        DamagedRun{"ZeroIntervals",
                   [] {
                       store().setFloat("spawnSave", 0);
                       store().setFloat("patienceSave", 0);
                       store().setFloat("movementSave", 0);
                   },
                   expectIntervalsPlayable},
        DamagedRun{"NaNIntervals",
                   [] {
                       writeNaNByHand({"spawnSave", "patienceSave", "movementSave"});
                   },
                   // The file's bad lines are dropped: the intervals read as
                   // missing, and a missing interval becomes the shortest a
                   // normal run reaches.
                   expectShortestIntervals},
        DamagedRun{"ZeroIntervalsAreTheShortestReached",
                   [] {
                       store().setFloat("spawnSave", 0);
                       store().setFloat("patienceSave", -3);
                       store().setFloat("movementSave", 0);
                   },
                   expectShortestIntervals},
        DamagedRun{"HugeIntervalsAreANewRuns",
                   [] {
                       store().setFloat("spawnSave", 1e30f);
                       store().setFloat("patienceSave", 1e30f);
                       store().setFloat("movementSave", 1e30f);
                   },
                   [] {
                       EXPECT_EQ(spawnRate, 3.0f);
                       EXPECT_EQ(patience, 7.0f);
                       EXPECT_EQ(movementSpeed, 5.0f);
                   }},
        // A goal below the level's would pass the level, and every level after it,
        // at once.
        DamagedRun{"LowestGoalIsTheLevels", [] { store().setInteger("goalSave", INT_MIN); },
                   [] {
                       EXPECT_EQ(goalScore, 170);
                       EXPECT_EQ(score, 100);
                   }},
        DamagedRun{"NegativeScore", [] { store().setInteger("scoreSave", -50); },
                   [] { EXPECT_EQ(score, 0); }},
        DamagedRun{"IncreaseOutOfRange", [] { store().setInteger("increaseSave", INT_MIN); },
                   [] { EXPECT_EQ(goalIncrease, 40); }},
        DamagedRun{"HardRunOfNormalValues", [] { store().setBool("difficultySave", true); },
                   [] {
                       EXPECT_EQ(goalScore, 1310);  // level 3 of a hard run
                       EXPECT_EQ(goalIncrease, 500);
                       EXPECT_EQ(spawnRate, 1.4f);
                       EXPECT_EQ(patience, 1.9f);
                       EXPECT_EQ(movementSpeed, 2.0f);
                   }},
        DamagedRun{"HugeScore",
                   [] {
                       store().setInteger("scoreSave", INT_MAX - 5);
                       store().setInteger("goalSave", INT_MAX);
                   },
                   [] { EXPECT_EQ(score, INT_MAX - 5); }},
        DamagedRun{"HugeGoalAndIncrease",
                   [] {
                       store().setInteger("goalSave", INT_MAX - 10);
                       store().setInteger("increaseSave", INT_MAX);
                   },
                   [] {
                       EXPECT_EQ(goalScore, INT_MAX - 10);
                       EXPECT_EQ(goalIncrease, 1000);  // where the increase stops
                   }}),
    caseName);

// The next level of a run with huge numbers stops at the largest value instead of wrapping
// around to a negative goal or level.
TEST_F(BotTest, LevelChangeOfAHugeRunStopsAtTheLargestNumbers) {
    saveShopRun();
    store().setInteger("levelSave", INT_MAX);
    store().setInteger("goalSave", INT_MAX - 10);
    store().setInteger("increaseSave", INT_MAX);
    GameEngine::sharedEngine()->continued();
    driver.frames(1);
    GameEngine::sharedEngine()->nextLevel();
    driver.frames(1);
    EXPECT_EQ(currentLevel, INT_MAX);
    EXPECT_EQ(goalScore, INT_MAX);
    EXPECT_EQ(screenClass(), "GameplayScene");
}

// ------------------------------------------------------------------------------- the mini-game

// A sound saved run at level 3.
void saveEggRun3() {
    store().setInteger("egLevelSave", 3);
    store().setInteger("egScoreSave", 25);
    store().setInteger("egComboSave", 4);
    store().setInteger("egLivesSave", 2);
    store().setFloat("egSpawnSave", 1.8f);
    store().setInteger("egMaxSave", 3);
    store().setInteger("egGoalSave", 20);
    store().setInteger("egIncreaseSave", 10);
}

class DamagedEggSave : public BotTest, public ::testing::WithParamInterface<DamagedRun> {
  protected:
    // Continue on the mini-game's menu, as a player does.
    void continueFromTheMenu() {
        eng::SceneManager::get().replaceScene(EGMainMenu::scene().get());
        driver.frames(1);
        eng::Node* item = nullptr;
        for (eng::Node* node : driver.nodesWithText("Continue"))
            if (dynamic_cast<eng::MenuItem*>(node)) item = node;
        ASSERT_NE(item, nullptr);
        driver.tap(testing_support::GameDriver::worldCentre(item));
        driver.frames(1);
    }
};

TEST_P(DamagedEggSave, ContinuingPlaysOnWithoutCrashHangOrSpin) {
    saveEggRun3();
    GetParam().damage();
    continueFromTheMenu();
    ASSERT_EQ(screenClass(), "EGGameplayScene");
    GetParam().chosen();

    // The catch bot plays for a minute and a half, then lets cupcakes drop for another one.
    monkey::FrameWatch watch;
    watch.run(driver, 90 * 60, [this] { bot.beforeFrame(); });
    const bool stillPlaying = screenClass() == "EGGameplayScene";
    const int caught = stillPlaying ? driver.screenAs<EGGameplayScene>()->eggsCaught : -1;
    watch.run(driver, 60 * 60);
    EXPECT_EQ(watch.framesRun, 150 * 60);
    EXPECT_EQ(watch.broken, "") << "at frame " << watch.brokenAtFrame;
    EXPECT_LE(watch.mostFiresInAFrame, kMostFiresInAFrame);
    for (const std::string& screen : watch.screens)
        EXPECT_TRUE(screen == "EGGameplayScene" || screen == "EGResultsScene" ||
                    screen == "EGGameOver" || screen == "EGHighScores" || screen == "EGMainMenu")
            << screen;
    // Cupcakes came: the bot caught some, or the level was won or lost.
    EXPECT_TRUE(!stillPlaying || caught > 0 || screenClass() != "EGGameplayScene")
        << "no cupcake ever came";
    EXPECT_GE(eggPoints, 0) << "the points wrapped around";
    EXPECT_GE(eggCombo, 0) << "the combo wrapped around";
    EXPECT_GE(eggLevel, 1) << "the level wrapped around";
}

INSTANTIATE_TEST_SUITE_P(
    Store, DamagedEggSave,
    ::testing::Values(
        // Spawn periods come back into those a run goes through, 2 s down to just under 1 s.
        DamagedRun{"SpawnZero", [] { store().setFloat("egSpawnSave", 0); },
                   [] { EXPECT_EQ(eggSpawnSpeed, shortestReachedSpawnSpeed()); }},
        DamagedRun{"SpawnNaN", [] { writeNaNByHand({"egSpawnSave"}); },
                   [] { EXPECT_EQ(eggSpawnSpeed, shortestReachedSpawnSpeed()) << "read as 0"; }},
        DamagedRun{"SpawnNegative", [] { store().setFloat("egSpawnSave", -2); },
                   [] { EXPECT_EQ(eggSpawnSpeed, shortestReachedSpawnSpeed()); }},
        DamagedRun{"SpawnHuge", [] { store().setFloat("egSpawnSave", 1e30f); },
                   [] { EXPECT_EQ(eggSpawnSpeed, 2.0f); }},
        // At least one cupcake on the belts, or the level could never be won.
        DamagedRun{"MostCupcakesZero", [] { store().setInteger("egMaxSave", 0); },
                   [] { EXPECT_EQ(maxEggs, 1); }},
        DamagedRun{"MostCupcakesNegative", [] { store().setInteger("egMaxSave", -4); },
                   [] { EXPECT_EQ(maxEggs, 1); }},
        DamagedRun{"MostCupcakesHuge", [] { store().setInteger("egMaxSave", INT_MAX); }, [] {}},
        // A saved run always had a life left; the player gets one.
        DamagedRun{"LivesZero", [] { store().setInteger("egLivesSave", 0); },
                   [] { EXPECT_EQ(eggLives, 1); }},
        DamagedRun{"LivesNegative", [] { store().setInteger("egLivesSave", -3); },
                   [] { EXPECT_EQ(eggLives, 1); }},
        DamagedRun{"LivesAboveThree", [] { store().setInteger("egLivesSave", 9); },
                   [] { EXPECT_EQ(eggLives, 3); }},
        DamagedRun{"LevelHuge",
                   [] {
                       store().setInteger("egLevelSave", INT_MAX);
                       store().setInteger("egGoalSave", 1);
                   },
                   [] { EXPECT_EQ(eggLevel, INT_MAX); }},
        DamagedRun{"GoalIncreaseHuge", [] { store().setInteger("egIncreaseSave", INT_MAX); },
                   [] { EXPECT_EQ(eggGoal, INT_MAX); }},
        DamagedRun{"PointsAndComboHuge",
                   [] {
                       store().setInteger("egScoreSave", INT_MAX);
                       store().setInteger("egComboSave", INT_MAX);
                   },
                   [] {}}),
    caseName);

}  // namespace
