// The run controller: new runs, level changes and the saved run, continuing (damaged stores
// included), and what the controller's arrays hold once a shop has left.
#include <cmath>
#include <limits>

#include "ShopFixture.h"
#include "engine/TextureCache.h"

namespace {

// The subtraction is done in double and narrowed to float once at the end. Working in float
// throughout, with 0.1 already rounded to float, could end on a different last bit, and the
// results are compared for exact equality below.
float minus(float value, double amount) {
    return static_cast<float>(static_cast<double>(value) - amount);
}

}  // namespace

TEST_F(ShopTest, NewNormalRunStartsAtLevelOneWithItsReadouts) {
    startNormal();
    EXPECT_EQ(driver.screenClass(), "GameplayScene");
    EXPECT_FALSE(isHard);
    EXPECT_EQ(currentLevel, 1);
    EXPECT_EQ(newLevel, 1);
    EXPECT_EQ(score, 0);
    EXPECT_EQ(goalScore, 30);
    EXPECT_EQ(goalIncrease, 40);
    EXPECT_EQ(timeLeft, 180.0f);
    EXPECT_EQ(spawnRate, 3.0f);
    EXPECT_EQ(patience, 7.0f);
    EXPECT_EQ(movementSpeed, 5.0f);
    EXPECT_EQ(multiplier, 1);
    // The controller keeps hold of the shop it started, and this must be the very scene on screen,
    // not merely one of the same class.
    EXPECT_EQ(engine()->shopScene.get(), eng::SceneManager::get().runningScene());
    // The whole list is compared, so a further host call, or these two the other way round, fails
    // here.
    EXPECT_EQ(driver.hostMethods(), (std::vector<std::string>{"centerMoPub", "showMoPub"}));

    // The row reads goal, score, multiplier, level and clock at their places.
    struct Readout {
        const char* text;
        eng::Point at;
    };
    // Each text must be found exactly once. "0" is also part of "30" and "180.0", and "1" is part
    // of "1x", so the count of one holds only because a label's whole text is matched.
    for (const Readout& r : {Readout{"30", {shop::kGoalReadoutX, shop::kHudRowY}},
                             Readout{"0", {shop::kScoreReadoutX, shop::kHudRowY}},
                             Readout{"1x", {shop::kMultiplierReadoutX, shop::kHudRowY}},
                             Readout{"1", {shop::kLevelReadoutX, shop::kHudRowY}},
                             Readout{"180.0", {shop::kTimerReadoutX, shop::kHudRowY}}}) {
        auto labels = driver.nodesWithText(r.text);
        ASSERT_EQ(labels.size(), 1u) << r.text;
        EXPECT_EQ(labels[0]->getPosition(), r.at) << r.text;
        EXPECT_EQ(labels[0]->getParent(), hud()) << r.text;
    }
    auto pauseItems = stationItems("button_pause.png");
    ASSERT_EQ(pauseItems.size(), 1u);
    EXPECT_EQ(testing_support::GameDriver::worldCentre(pauseItems[0]), kPauseButton);
}

TEST_F(ShopTest, NewHardRunUsesItsOwnParameters) {
    startHard();
    EXPECT_TRUE(isHard);
    EXPECT_EQ(currentLevel, 1);
    EXPECT_EQ(goalScore, 250);
    EXPECT_EQ(goalIncrease, 500);
    EXPECT_EQ(spawnRate, 1.4f);
    EXPECT_EQ(patience, 1.9f);
    EXPECT_EQ(movementSpeed, 2.0f);
}

// A level change raises the increase first and then adds it to the goal: 40 becomes 60, and 30 +
// 60 gives the saved goal of 90. The score is carried over unchanged.
TEST_F(ShopTest, FirstLevelChangeOfANormalRunSavesTheNineKeys) {
    startNormal();
    score = 42;
    const int flushes = eng::SettingsStore::get().flushCount();
    engine()->nextLevel();
    // The new shop scene takes the screen on the next frame, so one frame must run before the
    // scene is checked.
    driver.frames(1);
    EXPECT_EQ(driver.screenClass(), "GameplayScene");
    EXPECT_EQ(engine()->shopScene.get(), eng::SceneManager::get().runningScene());
    // One flush for the whole level change: the nine keys reach the file together.
    EXPECT_EQ(eng::SettingsStore::get().flushCount(), flushes + 1);

    // Read back from the file, not from memory.
    eng::SettingsStore::get().open(driver.settingsPath());
    eng::SettingsStore& store = eng::SettingsStore::get();
    // The defaults in this block are values that no check expects, -1 for numbers and true for the
    // flag, so a key missing from the file fails instead of passing by its default.
    EXPECT_EQ(store.getInteger("levelSave", -1), 2);
    EXPECT_EQ(store.getInteger("lvlTypeSave", -1), 2);
    EXPECT_EQ(store.getInteger("scoreSave", -1), 42);
    EXPECT_EQ(store.getInteger("goalSave", -1), 90);
    EXPECT_EQ(store.getInteger("increaseSave", -1), 60);
    // The three exact checks pin the float arithmetic down to the last bit. The EXPECT_NEAR lines
    // after them check the same values against plain decimals, so a mistake inside minus() would
    // not go unnoticed.
    EXPECT_EQ(store.getFloat("patienceSave", -1), minus(7.0f, 0.1));
    EXPECT_EQ(store.getFloat("movementSave", -1), minus(5.0f, 0.2));
    EXPECT_EQ(store.getFloat("spawnSave", -1), minus(3.0f, 0.2));
    EXPECT_NEAR(store.getFloat("patienceSave", -1), 6.9f, 1e-5);
    EXPECT_NEAR(store.getFloat("movementSave", -1), 4.8f, 1e-5);
    EXPECT_NEAR(store.getFloat("spawnSave", -1), 2.8f, 1e-5);
    EXPECT_EQ(store.getBool("difficultySave", true), false);
    // Nine values and no more: a key added to the save must be counted here too.
    EXPECT_EQ(store.values().size(), 9u);
}

TEST_F(ShopTest, NormalParametersFollowTheirCurveOverARun) {
    startNormal();
    std::vector<int> goals{goalScore};
    // Each stop holds the number of changes that still moved its value, taken at the first change
    // that leaves it as it was. If change 8 no longer lowers spawnRate, spawnStop is 7.
    int spawnStop = 0, movementStop = 0, patienceStop = 0, increaseStop = 0;
    // The run must be longer than the slowest curve. Patience moves for 51 changes, so 55 leave
    // room to see it stand still, and they end on level 56.
    for (int change = 1; change <= 55; ++change) {
        const float spawnBefore = spawnRate, walkBefore = movementSpeed, patienceBefore = patience;
        const int increaseBefore = goalIncrease;
        engine()->nextLevel();
        driver.frames(1);
        goals.push_back(goalScore);
        if (spawnRate == spawnBefore && !spawnStop) spawnStop = change - 1;
        if (movementSpeed == walkBefore && !movementStop) movementStop = change - 1;
        if (patience == patienceBefore && !patienceStop) patienceStop = change - 1;
        if (goalIncrease == increaseBefore && !increaseStop) increaseStop = change - 1;
    }
    EXPECT_EQ(std::vector<int>(goals.begin(), goals.begin() + 5),
              (std::vector<int>{30, 90, 170, 270, 390}));
    // Seven steps of 0.2 take 3.0 down to 1.6. Repeated rounding leaves the float slightly below
    // 1.6f, hence the narrow range checked next instead of equality.
    EXPECT_EQ(spawnStop, 7);
    EXPECT_LT(spawnRate, 1.6f);
    EXPECT_GT(spawnRate, 1.59f);
    // Fifteen steps of 0.2 take 5.0 to 2.0, and 51 steps of 0.1 take patience from 7.0 to 1.9.
    // Both end at the values a hard run starts with.
    EXPECT_EQ(movementStop, 15);
    EXPECT_NEAR(movementSpeed, 2.0f, 0.01);
    EXPECT_EQ(patienceStop, 51);
    EXPECT_NEAR(patience, 1.9f, 0.01);
    // The increase grows by 20 a level: 40 + 48 * 20 = 1000, where it stays.
    EXPECT_EQ(increaseStop, 48);
    EXPECT_EQ(goalIncrease, 1000);
    EXPECT_EQ(currentLevel, 56);
}

// Only the goal side moves on hard. The increase goes from 500 to 520 and then 540, so the goals
// run 250, 770, 1310.
TEST_F(ShopTest, HardRunsKeepTheirFloatsWhileTheGoalIncreaseGrows) {
    startHard();
    std::vector<int> goals{goalScore};
    for (int change = 1; change <= 30; ++change) {
        engine()->nextLevel();
        driver.frames(1);
        goals.push_back(goalScore);
        ASSERT_EQ(patience, 1.9f);
        ASSERT_EQ(spawnRate, 1.4f);
        ASSERT_EQ(movementSpeed, 2.0f);
        // 500 + 25 * 20 = 1000 is reached at exactly this change. The same check after the loop
        // shows that five more changes do not push it higher.
        if (change == 25) {
            EXPECT_EQ(goalIncrease, 1000);
        }
    }
    EXPECT_EQ(std::vector<int>(goals.begin(), goals.begin() + 3),
              (std::vector<int>{250, 770, 1310}));
    EXPECT_EQ(goalIncrease, 1000);
    eng::SettingsStore& store = eng::SettingsStore::get();
    EXPECT_EQ(store.getFloat("patienceSave"), 1.9f);
    EXPECT_EQ(store.getFloat("spawnSave"), 1.4f);
    EXPECT_EQ(store.getFloat("movementSave"), 2.0f);
    EXPECT_TRUE(store.getBool("difficultySave"));
}

TEST_F(ShopTest, ContinuingRestoresTheSavedRunExactly) {
    // The store is filled by hand, so no earlier level change is needed. On the normal curve level
    // 6 has a goal of 530, so the 630 found below can only have come from the store and was not
    // worked out again from the level.
    eng::SettingsStore& store = eng::SettingsStore::get();
    store.setInteger("levelSave", 6);
    store.setInteger("lvlTypeSave", 6);
    store.setInteger("scoreSave", 512);
    store.setInteger("goalSave", 630);
    store.setInteger("increaseSave", 140);
    // These three floats lie a rounding error away from 6.5, 4 and 2. They are compared exactly
    // below, so tidying them up while loading would fail.
    store.setFloat("patienceSave", 6.5000005f);
    store.setFloat("movementSave", 3.9999998f);
    store.setFloat("spawnSave", 1.9999998f);
    store.setBool("difficultySave", false);
    // A clock value left over from an earlier run. Continuing must set it back to a full 180
    // seconds, since the time is not among the saved keys.
    timeLeft = 12;
    startRun([] { GameEngine::sharedEngine()->continued(); });

    EXPECT_EQ(currentLevel, 6);
    EXPECT_EQ(newLevel, 6);
    EXPECT_EQ(score, 512);
    EXPECT_EQ(goalScore, 630);
    EXPECT_EQ(goalIncrease, 140);
    EXPECT_EQ(patience, 6.5000005f);
    EXPECT_EQ(movementSpeed, 3.9999998f);
    EXPECT_EQ(spawnRate, 1.9999998f);
    EXPECT_FALSE(isHard);
    EXPECT_EQ(timeLeft, 180.0f);
    EXPECT_EQ(gameTimer, 180.0f);
    EXPECT_EQ(driver.hostMethods(), (std::vector<std::string>{"centerMoPub", "showMoPub"}));
    EXPECT_EQ(driver.nodesWithImage("bg_sing_iphone.png").size(), 1u);
}

// Every run the game saves, of either difficulty and however long, continues exactly as saved:
// the ranges a continued run is held to are the ones the level-ups go through.
TEST_F(ShopTest, EverySavedLevelOfALongRunContinuesAsSaved) {
    for (bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "hard" : "normal");
        driver.relaunch();
        hard ? startHard() : startNormal();
        eng::SettingsStore& store = eng::SettingsStore::get();
        // Each pass saves with nextLevel, loads with continued and then goes on from the loaded
        // values. Sixty changes take every curve past its end on both difficulties, so the limits
        // themselves are loaded as well.
        for (int change = 1; change <= 60; ++change) {
            SCOPED_TRACE(change);
            score = goalScore + 45;  // passed with a serve to spare
            engine()->nextLevel();
            driver.frames(1);
            engine()->continued();
            driver.frames(1);
            ASSERT_EQ(currentLevel, store.getInteger("levelSave"));
            ASSERT_EQ(score, store.getInteger("scoreSave"));
            ASSERT_EQ(goalScore, store.getInteger("goalSave"));
            ASSERT_EQ(goalIncrease, store.getInteger("increaseSave"));
            ASSERT_EQ(patience, store.getFloat("patienceSave"));
            ASSERT_EQ(spawnRate, store.getFloat("spawnSave"));
            ASSERT_EQ(movementSpeed, store.getFloat("movementSave"));
            // nextLevel raises the shop type by one, so 0 here makes the next shop type 1 again.
            if (newLevel == 8) newLevel = 0;  // as the results screen does after the eighth shop
        }
    }
}

// A store edited by hand or damaged: the run must go on, sanely.
struct DamagedSave {
    const char* name;
    // Written to lvlTypeSave and levelSave as they stand, however far out of range.
    int shopType, level;
    float spawn, patienceStep, walk;
    // What newLevel and currentLevel must hold once the run has been continued.
    int expectedType, expectedLevel;
};

// GoogleTest finds this overload through the argument's type and prints the case's name in failure
// messages instead of its raw bytes.
void PrintTo(const DamagedSave& c, std::ostream* os) {
    *os << c.name;
}

class DamagedSaveTest : public ShopTest, public ::testing::WithParamInterface<DamagedSave> {};

TEST_P(DamagedSaveTest, ContinuesSafely) {
    const DamagedSave& c = GetParam();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const auto value = [nan](float v) { return std::isnan(v) ? nan : v; };
    eng::SettingsStore& store = eng::SettingsStore::get();
    store.setInteger("levelSave", c.level);
    store.setInteger("lvlTypeSave", c.shopType);
    // A level ends once the score reaches its goal. With a goal this high the 20 seconds below
    // pass without that ending.
    store.setInteger("goalSave", 100000);
    store.setFloat("spawnSave", value(c.spawn));
    store.setFloat("patienceSave", value(c.patienceStep));
    store.setFloat("movementSave", value(c.walk));
    startRun([] { GameEngine::sharedEngine()->continued(); });

    EXPECT_EQ(newLevel, c.expectedType);
    EXPECT_EQ(currentLevel, c.expectedLevel);
    // Zero, negative and NaN intervals must all have been replaced by finite ones no shorter than
    // kShortestInterval.
    for (float interval : {spawnRate, patience, movementSpeed}) {
        EXPECT_TRUE(std::isfinite(interval));
        EXPECT_GE(interval, GameEngine::kShortestInterval);
    }

    // Customers come, wait and leave; the level keeps running frame after frame.
    const long start = eng::SceneManager::get().frame();
    driver.advance(20);
    // 20 seconds at 60 frames each make 1200.
    EXPECT_EQ(eng::SceneManager::get().frame(), start + 1200);
    EXPECT_EQ(driver.screenClass(), "GameplayScene");
    // About 20 seconds should have gone from the clock; one second of slack is allowed.
    EXPECT_LT(gameTimer, 180.0f - 19.0f);

    // The next save holds values that read back as they were written. (The results screen turns
    // shop type 8 into 0 before the level change, as it does after every eighth shop.)
    if (newLevel == 8) newLevel = 0;
    engine()->nextLevel();
    driver.frames(1);
    eng::SettingsStore::get().open(driver.settingsPath());
    // NaN is unequal even to itself, so this comparison would also fail if one had survived into
    // the save.
    EXPECT_EQ(eng::SettingsStore::get().getFloat("spawnSave", -1), spawnRate);
    EXPECT_EQ(eng::SettingsStore::get().getFloat("patienceSave", -1), patience);
    EXPECT_EQ(eng::SettingsStore::get().getInteger("lvlTypeSave", -1), newLevel);
    EXPECT_GE(newLevel, 1);
    EXPECT_LE(newLevel, 8);
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();
// Shop types are brought into 1 to 8 by steps of eight: 0 becomes 8, 9 becomes 1 and -3 becomes 5.
// The lowest int is a multiple of eight and so becomes 8; it has no positive counterpart, so
// negating it would overflow. A level below 1 becomes 1.
INSTANTIATE_TEST_SUITE_P(
    Store, DamagedSaveTest,
    ::testing::Values(DamagedSave{"ZeroIntervals", 3, 4, 0, 0, 0, 3, 4},
                      DamagedSave{"NegativeIntervals", 2, 12, -1, -7, -5, 2, 12},
                      DamagedSave{"NaNIntervals", 5, 9, kNaN, kNaN, kNaN, 5, 9},
                      DamagedSave{"ShopTypeZero", 0, 3, 3, 7, 5, 8, 3},
                      DamagedSave{"ShopTypeNine", 9, 3, 3, 7, 5, 1, 3},
                      DamagedSave{"ShopTypeNegative", -3, 3, 3, 7, 5, 5, 3},
                      DamagedSave{"ShopTypeLowest", std::numeric_limits<int>::min(), 3, 3, 7, 5, 8,
                                  3},
                      DamagedSave{"NegativeLevel", 1, -4, 3, 7, 5, 1, 1}),
    [](const ::testing::TestParamInfo<DamagedSave>& p) { return std::string(p.param.name); });

TEST_F(ShopTest, ControllerArraysAreZeroOnceTheShopLeaves) {
    startNormal();
    shop()->addCustomer1();
    shop()->addCustomer2();
    ASSERT_TRUE(runUntil(10, [&] { return shop()->waiting[0] && shop()->waiting[1]; }));
    tapStation("cups_stack.png");
    tapStation("machine_left.png");
    // Both must be in use before the shop leaves, or the zeros checked afterwards would prove
    // nothing.
    ASSERT_NE(engine()->placeTaken[0], 0);
    ASSERT_NE(assembled(), Order{});

    engine()->gameOver();
    driver.frames(1);
    EXPECT_EQ(driver.screenClass(), "GameOver");
    EXPECT_TRUE(comingFromGameOver);
    EXPECT_EQ(assembled(), Order{});
    for (int p = 1; p <= 3; ++p) {
        EXPECT_EQ(orderOf(p), Order{}) << p;
        EXPECT_EQ(engine()->placeTaken[p - 1], 0) << p;
    }
    // The controller has let go of the shop as well, so it no longer keeps the old scene alive.
    EXPECT_EQ(engine()->shopScene.get(), nullptr);
}

TEST_F(ShopTest, SaveAndQuitWritesNothingAndLeavesForTheTitleMenu) {
    continueAtLevel(5);
    const auto before = eng::SettingsStore::get().values();
    const int flushes = eng::SettingsStore::get().flushCount();
    ASSERT_NE(waitForCustomer(), 0);
    // The running score now differs from the saved one, so a save made on quitting would show in
    // the values. The flush count would reveal even a save that changed nothing.
    score += 25;

    driver.tap(kPauseButton);
    ASSERT_TRUE(eng::SceneManager::get().isPaused());
    // From here on the audio log holds only what quitting causes, so the stopMusic looked for
    // below belongs to it.
    driver.clearLogs();
    auto quit = driver.nodesWithText("SAVE & QUIT");
    ASSERT_EQ(quit.size(), 1u);
    driver.tap(testing_support::GameDriver::worldCentre(quit[0]));
    driver.frames(1);

    EXPECT_EQ(driver.screenClass(), "MainMenu");
    // The pause must end with the shop, or the title menu would come up frozen.
    EXPECT_FALSE(eng::SceneManager::get().isPaused());
    EXPECT_EQ(eng::SettingsStore::get().values(), before);
    EXPECT_EQ(eng::SettingsStore::get().flushCount(), flushes);
    bool musicStopped = false;
    for (const auto& call : driver.audio()) musicStopped |= call.op == "stopMusic";
    EXPECT_TRUE(musicStopped);
    // The shop's pictures must be gone from the texture cache once the title menu is up.
    for (const char* file : {"Coffee.png", "Characters.png", "ob_counter.png"})
        EXPECT_EQ(eng::TextureCache::get().find(file), nullptr) << file;
    EXPECT_EQ(assembled(), Order{});
    for (int p = 0; p < 3; ++p) EXPECT_EQ(engine()->placeTaken[p], 0);
}
