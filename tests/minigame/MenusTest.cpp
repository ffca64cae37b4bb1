// The mini-game's front end: its menu, the erase-save and no-save screens and the instructions.
#include "MiniGameFixture.h"
#include "minigame/EGHowTo.h"
#include "minigame/EGMainMenu.h"

namespace {

// Walks through the mini-game's menus by tapping items and checks which screen follows, what the
// store keeps and which host calls are made. The saved level decides the way: without one, Start
// leads to the instructions and Continue to a notice; with one, Start asks before dropping it and
// Continue opens the play field. Store and globals are prepared before the tap that should read or
// reset them.
eng::SettingsStore& store() {
    return eng::SettingsStore::get();
}

// None of these is a new run's value, so expectNewRunValues passes only if the game itself has set
// all eight.
void scrambleGlobals() {
    eggLevel = eggPoints = eggCombo = eggLives = maxEggs = eggGoal = eggGoalIncrease = 99;
    eggSpawnSpeed = 9.5f;
}

void expectNewRunValues() {
    EXPECT_EQ(eggLevel, 1);
    EXPECT_EQ(eggPoints, 0);
    EXPECT_EQ(eggCombo, 0);
    EXPECT_EQ(eggLives, 3);
    EXPECT_EQ(maxEggs, 1);
    EXPECT_EQ(eggSpawnSpeed, 2.0f);
    EXPECT_EQ(eggGoal, 10);
    EXPECT_EQ(eggGoalIncrease, 0);
}

}  // namespace

TEST_F(MiniGameTest, MenuShowsItsTitleAndItemsAndClearsTheGameOverFlag) {
    comingFromGameOver = true;
    showScene(EGMainMenu::scene());
    ASSERT_EQ(driver.screenClass(), "EGMainMenu");
    EXPECT_FALSE(comingFromGameOver);
    auto title = driver.nodesWithText("Sprinklo!");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0]->getPosition(), eng::Point(240, 270));
    for (const char* item : {"Start Game", "Continue", "High Scores", "Back"})
        EXPECT_EQ(textItems(item).size(), 1u) << item;
    // Three items stacked about (240, 130), the first on top.
    const float start = testing_support::GameDriver::worldCentre(textItems("Start Game")[0]).y;
    const float scores = testing_support::GameDriver::worldCentre(textItems("High Scores")[0]).y;
    // World y grows upwards, so the upper item has the larger value. The middle between the first
    // and the last item is the centre of the stack.
    EXPECT_GT(start, scores);
    EXPECT_NEAR((start + scores) / 2, 130, 0.01);
}

TEST_F(MiniGameTest, WithoutASavedRunContinueShowsTheNoticeAndStartGoesToTheInstructions) {
    showScene(EGMainMenu::scene());
    tapText("Continue");
    ASSERT_EQ(driver.screenClass(), "EGNoSaveScreen");
    EXPECT_EQ(driver.nodesWithText("There is no game saved.").size(), 1u);
    tapText("Back");
    ASSERT_EQ(driver.screenClass(), "EGMainMenu");

    // Done just before the tap, so the values checked afterwards can only come from Start Game.
    scrambleGlobals();
    tapText("Start Game");
    EXPECT_EQ(driver.screenClass(), "EGHowTo");
    expectNewRunValues();
}

TEST_F(MiniGameTest, StaleKeysWithoutASavedLevelStillMeanNoSavedRun) {
    // A level of 0 means no saved run, whatever the other keys still hold.
    store().setInteger("egLevelSave", 0);
    store().setInteger("egScoreSave", 55);
    store().setInteger("egLivesSave", 2);
    showScene(EGMainMenu::scene());
    tapText("Continue");
    EXPECT_EQ(driver.screenClass(), "EGNoSaveScreen");
}

TEST_F(MiniGameTest, StartOverASavedRunAsksFirstAndYesDropsTheSave) {
    store().setInteger("egLevelSave", 2);
    store().setInteger("egScoreSave", 30);
    showScene(EGMainMenu::scene());
    tapText("Start Game");
    ASSERT_EQ(driver.screenClass(), "EGEraseSaveScreen");
    tapText("NO");
    ASSERT_EQ(driver.screenClass(), "EGMainMenu");
    EXPECT_EQ(store().getInteger("egLevelSave", -1), 2);

    tapText("Start Game");
    ASSERT_EQ(driver.screenClass(), "EGEraseSaveScreen");
    // Scrambled only once the question is showing, so it must be YES that sets the new run's
    // values.
    scrambleGlobals();
    const int flushes = store().flushCount();
    tapText("YES");
    EXPECT_EQ(driver.screenClass(), "EGHowTo");
    EXPECT_EQ(store().getInteger("egLevelSave", -1), 0);
    // Dropping a save only sets its level to 0. The old score stays in the store and does no harm,
    // since the level alone decides whether there is a run to continue.
    EXPECT_EQ(store().getInteger("egScoreSave", -1), 30);
    EXPECT_EQ(store().flushCount(), flushes + 1);
    expectNewRunValues();
}

TEST_F(MiniGameTest, RepeatedTapsBeforeTheSceneChangesStartOnlyOnePlayField) {
    store().setInteger("egLevelSave", 3);
    store().setFloat("egSpawnSave", 1.8f);
    store().setInteger("egMaxSave", 3);
    store().setInteger("egLivesSave", 3);
    showScene(EGMainMenu::scene());
    driver.clearLogs();
    // Both taps land before the frame in which the replacement happens.
    eng::Point at = testing_support::GameDriver::worldCentre(textItems("Continue")[0]);
    // No frame runs between the taps, so the second one still reaches the menu, with the first
    // change already waiting.
    for (int i = 0; i < 2; ++i) {
        driver.down(1, at);
        driver.up(1, at);
    }
    driver.frames(1);
    EXPECT_EQ(driver.screenClass(), "EGGameplayScene");
    // A second play field would show the banner again, so a single call proves that only one was
    // started.
    EXPECT_EQ(driver.hostMethods(), std::vector<std::string>{"showMoPub"});
}

TEST_F(MiniGameTest, InstructionsStartOpensThePlayFieldOnceAndCentresTheBanner) {
    setNewEggRunValues();
    showScene(EGHowTo::scene());
    EXPECT_EQ(driver.nodesWithImage("coffeecatch_howto.png").size(), 1u);
    auto start = textItems("Start");
    ASSERT_EQ(start.size(), 1u);
    EXPECT_NEAR(testing_support::GameDriver::worldCentre(start[0]).x, 422.4, 0.01);
    EXPECT_NEAR(testing_support::GameDriver::worldCentre(start[0]).y, 38, 0.01);
    driver.clearLogs();
    eng::Point at = testing_support::GameDriver::worldCentre(start[0]);
    // The same double tap as on Continue: the instructions are still the running scene when the
    // second tap arrives.
    for (int i = 0; i < 2; ++i) {
        driver.down(1, at);
        driver.up(1, at);
    }
    driver.frames(1);
    EXPECT_EQ(driver.screenClass(), "EGGameplayScene");
    // The order counts: the banner is centred before it is shown. Continue shows it without
    // centring.
    EXPECT_EQ(driver.hostMethods(), (std::vector<std::string>{"centerMoPub", "showMoPub"}));
}

TEST_F(MiniGameTest, HighScoresAndBackLeaveTheMenu) {
    showScene(EGMainMenu::scene());
    tapText("High Scores");
    EXPECT_EQ(driver.screenClass(), "EGHighScores");
    // The first tap has left the menu, so it is put up again for the other item.
    showScene(EGMainMenu::scene());
    tapText("Back");
    EXPECT_EQ(driver.screenClass(), "MainMenu");
}
