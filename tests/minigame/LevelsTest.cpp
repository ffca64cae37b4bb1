// Levels of a run: the extra life, the level goal, the level-up screen with its progression and
// saved run, continuing a saved run and quitting from the pause overlay.
#include <variant>

#include "MiniGameFixture.h"
#include "minigame/EGMainMenu.h"
#include "minigame/EGResultsScene.h"
#include "tests/support/LatePause.h"

namespace {

eng::SettingsStore& store() {
    return eng::SettingsStore::get();
}

// Looks at the variant held in the store instead of going through getFloat, so the type is checked
// as well as the value. A key that is missing gives false.
bool heldAsFloat(const std::string& key) {
    auto found = store().values().find(key);
    return found != store().values().end() && std::holds_alternative<float>(found->second);
}

}  // namespace

// One case of the extra-life rule: the lives a run starts with and the lives it must have once the
// combo reaches twenty. Two lives become three, while three stay three.
struct ExtraLifeRow {
    int livesAtStart;
    int livesAfterTwenty;
};

TEST_F(MiniGameTest, TwentyCatchesInARowWinALifeBackOnlyBelowThree) {
    for (const ExtraLifeRow row : {ExtraLifeRow{2, 3}, ExtraLifeRow{3, 3}}) {
        SCOPED_TRACE(row.livesAtStart);
        setLevelValues(1);
        // At its usual goal of 10 the level would end long before the twentieth catch. The field
        // derives its goal from this increase (100 gives 110), so it has to be set before
        // startField.
        eggGoalIncrease = 100;
        eggLives = row.livesAtStart;
        EGGameplayScene* f = startField();
        // Stopping at nineteen first shows that the life comes with the twentieth catch and no
        // sooner.
        ASSERT_TRUE(catchEverything(120, [] { return eggCombo == 19; }));
        EXPECT_EQ(eggLives, row.livesAtStart);
        ASSERT_TRUE(catchEverything(10, [] { return eggCombo == 20; }));
        EXPECT_EQ(eggLives, row.livesAfterTwenty);
        EXPECT_EQ(f->hud->comboDigits->getString(), "20");
        driver.advance(0.1);
        EXPECT_EQ(f->hud->lifeIcon3->isVisible(), row.livesAfterTwenty == 3);
    }
}

// Nothing is caught here: the combo and the lives are set before the field is built, so the life
// can only come from the field's own start.
TEST_F(MiniGameTest, LevelStartingWithAComboOfFortyAtTwoLivesStartsWithThree) {
    setLevelValues(3);
    eggCombo = 40;
    eggLives = 2;
    EGGameplayScene* f = startField();
    EXPECT_EQ(eggLives, 3);
    driver.advance(0.1);
    EXPECT_TRUE(f->hud->lifeIcon3->isVisible());
}

TEST_F(MiniGameTest, CatchThatReachesTheGoalEndsTheLevelWithinAFrame) {
    setLevelValues(1);
    EGGameplayScene* f = startField();
    // Nine caught, and the girl already waiting at the tenth cupcake's belt.
    ASSERT_TRUE(catchEverything(60, [&] {
        // With the girl already at the right belt, the tenth catch needs no further tap, so
        // runUntil, which only steps frames, is enough to reach it.
        return f->eggsCaught == 9 && !f->fallingEggs.empty() &&
               beltOf(f->fallingEggs.front().get()) == f->catcherPosition;
    }));
    // Returns as soon as the tenth catch is counted, with the field still on stage. The frame
    // after it replaces the scene, so f must not be read from there on.
    ASSERT_TRUE(runUntil(6, [&] { return f->eggsCaught == 10; }));
    EXPECT_EQ(driver.screenClass(), "EGGameplayScene");
    driver.frames(1);
    EXPECT_EQ(driver.screenClass(), "EGResultsScene");
    bool musicStopped = false;
    for (const auto& a : driver.audio()) musicStopped |= a.op == "stopMusic";
    EXPECT_TRUE(musicStopped);
    EXPECT_EQ(eggPoints, 10);
}

TEST_F(MiniGameTest, WinningLevelOneSavesTheNextLevelAfterTwoSecondsAndStartsItAfterSeven) {
    setLevelValues(1);
    startField();
    ASSERT_TRUE(catchEverything(60, [&] { return driver.screenClass() == "EGResultsScene"; }));
    driver.clearLogs();
    // The count is taken before the save is due, so the check below proves that all eight values
    // go out in a single flush.
    const int flushes = store().flushCount();

    // The steps bracket the two moments: 1.9 s and 2.1 s lie around the save, 6.8 s and 7.2 s
    // around the next level. The margins absorb the frame or two that catchEverything may run into
    // this screen.
    driver.advance(1.9);
    EXPECT_EQ(store().getInteger("egLevelSave", -1), -1);
    EXPECT_EQ(eggLevel, 1);
    driver.advance(0.2);
    EXPECT_EQ(store().getInteger("egLevelSave", -1), 2);
    EXPECT_EQ(store().getInteger("egScoreSave", -1), 10);
    EXPECT_EQ(store().getInteger("egComboSave", -1), 10);
    EXPECT_EQ(store().getInteger("egLivesSave", -1), 3);
    EXPECT_EQ(store().getFloat("egSpawnSave", -1), 1.9f);
    EXPECT_TRUE(heldAsFloat("egSpawnSave"));
    EXPECT_EQ(store().getInteger("egMaxSave", -1), 2);
    // The saved goal is still that of the level just won. The next field works out its own from
    // the saved increase: 5 gives 15.
    EXPECT_EQ(store().getInteger("egGoalSave", -1), 10);
    EXPECT_EQ(store().getInteger("egIncreaseSave", -1), 5);
    EXPECT_EQ(store().flushCount(), flushes + 1);
    EXPECT_EQ(driver.hostMethods(), std::vector<std::string>{"callAdColony"});

    driver.advance(4.7);
    EXPECT_EQ(driver.screenClass(), "EGResultsScene");
    driver.advance(0.4);
    ASSERT_EQ(driver.screenClass(), "EGGameplayScene");
    EXPECT_EQ(eggGoal, 15);
    EXPECT_EQ(eggLevel, 2);
    EXPECT_EQ(eggPoints, 10);
    bool soundStopped = false;
    for (const auto& a : driver.audio()) soundStopped |= a.op == "stop";
    EXPECT_TRUE(soundStopped);
}

// What must be in force while a level is played. The goal is the increase plus 10, and the second
// timer is 1.35 times the spawn speed: 1.9 gives 2.565.
struct LevelRow {
    int level;
    float spawnSpeed;
    float secondTimer;
    int maxEggs;
    int goalIncrease;
    int goal;
    float spawnGap;
};

// The limits are reached at different levels: maxEggs stops at 4 from level 4, the increase at 40
// from level 9, and the spawn speed at level 11.
TEST_F(MiniGameTest, EachLevelUpRaisesTheDifficultyUntilLevelEleven) {
    const LevelRow rows[] = {
        {1, 2.0f, 2.7f, 1, 0, 10, 1.0f},           {2, 1.9f, 2.565f, 2, 5, 15, 1.0f},
        {3, 1.8f, 2.43f, 3, 10, 20, 1.0f},         {4, 1.7f, 2.295f, 4, 15, 25, 1.0f},
        {5, 1.6f, 2.16f, 4, 20, 30, 0.8f},         {6, 1.5f, 2.025f, 4, 25, 35, 0.8f},
        {7, 1.4f, 1.89f, 4, 30, 40, 0.8f},         {8, 1.3f, 1.755f, 4, 35, 45, 0.8f},
        {9, 1.2f, 1.62f, 4, 40, 50, 0.8f},         {10, 1.1f, 1.485f, 4, 40, 50, 0.8f},
        {11, 0.99999976f, 1.35f, 4, 40, 50, 0.8f}, {12, 0.99999976f, 1.35f, 4, 40, 50, 0.8f},
    };
    // Only the first level's values are set by hand. Those of the later rows come from the results
    // screen, not from the fixture's setLevelValues.
    setNewEggRunValues();
    EGGameplayScene* f = startField();
    for (const LevelRow& row : rows) {
        SCOPED_TRACE(row.level);
        ASSERT_EQ(driver.screenClass(), "EGGameplayScene");
        // Each level runs in a new field, so the pointer from the row before is stale.
        f = field();
        EXPECT_EQ(eggLevel, row.level);
        // Compared exactly, because EXPECT_FLOAT_EQ accepts four units in the last place and
        // 0.99999976 is just that far below 1.0: it would let a plain 1.0 pass.
        if (row.level >= 11)
            EXPECT_EQ(eggSpawnSpeed, 0.99999976f) << "just under 1.0, where it stops";
        else
            EXPECT_FLOAT_EQ(eggSpawnSpeed, row.spawnSpeed);
        EXPECT_FLOAT_EQ(EGGameplayScene::secondSpawnInterval(eggSpawnSpeed), row.secondTimer);
        EXPECT_EQ(maxEggs, row.maxEggs);
        EXPECT_EQ(eggGoalIncrease, row.goalIncrease);
        EXPECT_EQ(eggGoal, row.goal);
        EXPECT_EQ(f->spawnGap, row.spawnGap);

        // The level-up screen's banner alternates by the level just won.
        eng::SceneManager::get().replaceScene(EGResultsScene::scene().get());
        driver.frames(1);
        ASSERT_EQ(driver.screenClass(), "EGResultsScene");
        const char* banner = row.level % 2 ? "zu_levelup_green.png" : "zu_levelup_stripe.png";
        EXPECT_EQ(driver.nodesWithImage(banner).size(), 1u);
        // Just past the seven seconds after which the results screen starts the next level.
        driver.advance(7.05);
    }
    EXPECT_LT(eggSpawnSpeed, 1.0f);
}

TEST_F(MiniGameTest, ContinueStartsTheSavedLevelWithTheStoredValues) {
    store().setInteger("egLevelSave", 5);
    store().setInteger("egScoreSave", 77);
    store().setInteger("egComboSave", 4);
    store().setInteger("egLivesSave", 2);
    store().setFloat("egSpawnSave", 1.6f);
    store().setInteger("egMaxSave", 4);
    // The goal of level 4, as a win there would save it. It differs from the 30 expected below, so
    // a field that took over the stored goal would fail.
    store().setInteger("egGoalSave", 25);
    store().setInteger("egIncreaseSave", 20);
    showScene(EGMainMenu::scene());
    driver.clearLogs();

    tapText("Continue");
    ASSERT_EQ(driver.screenClass(), "EGGameplayScene");
    EXPECT_EQ(eggLevel, 5);
    EXPECT_EQ(eggPoints, 77);
    EXPECT_EQ(eggCombo, 4);
    EXPECT_EQ(eggLives, 2);
    EXPECT_EQ(eggSpawnSpeed, 1.6f);
    EXPECT_EQ(maxEggs, 4);
    EXPECT_EQ(eggGoalIncrease, 20);
    EXPECT_EQ(eggGoal, 30) << "the field sets the goal from the increase";
    EXPECT_EQ(field()->spawnGap, 0.8f);
    EXPECT_EQ(field()->hud->pointsDigits->getString(), "77");
    EXPECT_EQ(driver.hostMethods(), std::vector<std::string>{"showMoPub"});
}

TEST_F(MiniGameTest, QuitFromThePauseOverlayReturnsToTheTitleMenuSavingNothing) {
    store().setInteger("egLevelSave", 5);
    store().setInteger("egScoreSave", 77);
    // A copy of the whole store, so a change to any key shows. The flush count also catches a save
    // that writes the same values again.
    const auto before = store().values();
    const int flushes = store().flushCount();
    setLevelValues(5);
    startField();
    driver.advance(3.0);

    driver.tap(kPauseButton);
    ASSERT_TRUE(eng::SceneManager::get().isPaused());
    // Cleared after the pause, so the stopMusic found below must come from quitting.
    driver.clearLogs();
    tapImage("button_quit.png");
    EXPECT_FALSE(eng::SceneManager::get().isPaused());
    EXPECT_EQ(driver.screenClass(), "MainMenu");
    bool musicStopped = false;
    for (const auto& a : driver.audio()) musicStopped |= a.op == "stopMusic";
    EXPECT_TRUE(musicStopped);
    EXPECT_EQ(store().values(), before);
    EXPECT_EQ(store().flushCount(), flushes);
}

// A pause tap released in the frame in which the level is won or the run is lost reaches the
// leaving field's pause button. The field takes no pause then, and the next screen runs to its
// end: the won level is saved, the lost run dropped and its score entered.
struct FieldEnding {
    // livesAtStart also picks the way the field ends: with one life the first cupcake is missed,
    // otherwise the level is won.
    const char* name;
    int livesAtStart;
    testing_support::AfterTheEnd after;
};

const FieldEnding kFieldEndings[] = {
    {"LevelWon", 3, {"EGResultsScene", 7.2, "EGGameplayScene", "egLevelSave", 2}},
    {"RunLost", 1, {"EGGameOver", 3.2, "EGHighScores", "egHighScore1Save", 6}},
};

TEST_F(MiniGameTest, PauseTapReleasedAsTheFieldEndsLeavesTheNextScreenRunning) {
    for (const FieldEnding& ending : kFieldEndings) {
        SCOPED_TRACE(ending.name);
        driver.relaunch();
        // The fixture seeds the sequence once per test, so it is seeded again for each ending.
        srand48(kSeed);
        setLevelValues(1);
        eggLives = ending.livesAtStart;
        eggPoints = 6;
        EGGameplayScene* f = startField();
        // This finger stays down on the pause button until the field has ended.
        driver.down(5, kPauseButton);
        if (ending.livesAtStart == 1) {
            // The girl waits at another belt than the first cupcake's.
            ASSERT_TRUE(runUntil(5, [&] { return !f->fallingEggs.empty(); }));
            // Gives a different belt for each of the four: 1 becomes 2, and 4 becomes 1.
            tapZone(beltOf(f->fallingEggs.front().get()) % 4 + 1);
        } else {
            f->eggsCaught = eggGoal;
        }
        // Stops while the scene change is requested but not yet made, so the finger is lifted over
        // the field that is leaving.
        ASSERT_TRUE(runUntil(8, [&] { return eng::SceneManager::get().hasPendingSceneChange(); }));
        testing_support::liftPauseFingerAndFollow(driver, 5, kPauseButton, hud(),
                                                  EGHud::kPauseOverlayTag, ending.after);
    }
    // A missing key would read as -1, so the lost run leaves a stored 0 here.
    EXPECT_EQ(store().getInteger("egLevelSave", -1), 0);
}
