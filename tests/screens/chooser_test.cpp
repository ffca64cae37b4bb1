// The difficulty chooser, the overwrite confirmation and the no-save screen.
#include <ostream>
#include <string>

#include "campaign/DifficultySelect.h"
#include "campaign/EraseSaveScreen.h"
#include "campaign/GameGlobals.h"
#include "campaign/NoSaveScreen.h"
#include "engine/SceneManager.h"
#include "tests/screens/ScreensFixture.h"

namespace screens_test {
namespace {

// Some tests compare these pointers with == instead of comparing the text, so tables and calls
// must pass these constants and not a literal with the same letters.
constexpr const char* kNormal = "zu_menu_normal.png";
constexpr const char* kHard = "zu_menu_suhard.png";
constexpr const char* kContinue = "zu_menu_cont.png";

class ChooserTest : public ScreensTest {
  protected:
    // A run saved at `level` the way the controller saves it (hard: the hard parameters).
    void saveRunAt(int level, bool hard) {
        // Only the two level keys follow `level`; the score is fixed and the rest depends on the
        // difficulty alone, so saves at levels 3 and 5 share the same goal.
        store().setInteger("levelSave", level);
        store().setInteger("lvlTypeSave", level);
        store().setInteger("scoreSave", 555);
        // Values a run of that difficulty reaches by its level (a hard run's goals and increases
        // start higher).
        store().setInteger("goalSave", hard ? 2666 : 666);
        store().setInteger("increaseSave", hard ? 580 : 120);
        store().setFloat("patienceSave", hard ? 1.9f : 6.6f);
        store().setFloat("movementSave", hard ? 2.0f : 4.2f);
        store().setFloat("spawnSave", hard ? 1.4f : 2.2f);
        store().setBool("difficultySave", hard);
        // Puts the save on disk as well, as a finished save would be.
        store().flush();
    }
    // Works both as the first step of a test and in the middle of one: it replaces a running
    // scene, or starts the driver when there is none. A failed ASSERT leaves only this helper, not
    // the test that called it.
    void openChooser() {
        if (eng::SceneManager::get().runningScene()) {
            eng::SceneManager::get().replaceScene(DifficultySelect::scene().get());
            // Runs a frame so that the requested change has happened before the class is checked.
            driver.frames(1);
        } else {
            driver.start(DifficultySelect::scene());
        }
        ASSERT_EQ(driver.screenClass(), "DifficultySelect");
    }
};

TEST_F(ChooserTest, ThreeButtonsTopToBottomAndBack) {
    openChooser();
    eng::Point normal = centreOfImage(kNormal), hard = centreOfImage(kHard),
               cont = centreOfImage(kContinue);
    // y grows upwards, so the button nearest the top has the largest y.
    EXPECT_GT(normal.y, hard.y);
    EXPECT_GT(hard.y, cont.y);
    EXPECT_FLOAT_EQ(hard.y, 160);
    EXPECT_EQ(centreOfText("Back"), eng::Point(38, 23));
    tapText("Back");
    EXPECT_EQ(driver.screenClass(), "MainMenu");
}

// lvl 0/1/5 x normal/hard/continue.
struct BranchCase {
    const char* name;
    // 0 means that nothing is saved at all, not a save holding level 0.
    int savedLevel;
    const char* button;
    const char* leadsTo;
    bool hardAfter;
};
// Failure messages name the case.
void PrintTo(const BranchCase& c, std::ostream* os) {
    *os << c.name;
}

// New runs start at once with no save or at level 1; from a later level the chooser asks before
// the save is overwritten. SavedHardAsksFirst expects isHard to be true already on the question
// screen, so the choice is recorded before the answer. The saves are normal ones, hence false for
// the continued runs.
const BranchCase kBranches[] = {
    {"FirstInstallNormal", 0, kNormal, "GameplayScene", false},
    {"FirstInstallHard", 0, kHard, "GameplayScene", true},
    {"FirstInstallContinue", 0, kContinue, "NoSaveScreen", false},
    {"LevelOneNormal", 1, kNormal, "GameplayScene", false},
    {"LevelOneHard", 1, kHard, "GameplayScene", true},
    {"LevelOneContinue", 1, kContinue, "GameplayScene", false},
    {"SavedNormalAsksFirst", 5, kNormal, "EraseSaveScreen", false},
    {"SavedHardAsksFirst", 5, kHard, "EraseSaveScreen", true},
    {"SavedContinue", 5, kContinue, "GameplayScene", false},
};

class ChooserBranches : public ChooserTest, public ::testing::WithParamInterface<BranchCase> {};

TEST_P(ChooserBranches, LeadWhereTheSavedLevelSays) {
    const BranchCase& c = GetParam();
    // For level 0 the store is left untouched, as on a first launch.
    if (c.savedLevel > 0) saveRunAt(c.savedLevel, false);
    isHard = true;  // the chooser resets it
    openChooser();
    EXPECT_EQ(lvl, c.savedLevel);
    EXPECT_FALSE(isHard);
    tapImage(c.button);
    EXPECT_EQ(driver.screenClass(), c.leadsTo);
    EXPECT_EQ(isHard, c.hardAfter);
    // A new run starts at level 1; a continued one at the saved level.
    if (std::string(c.leadsTo) == "GameplayScene") {
        // LevelOneContinue expects 1 by either rule; SavedContinue is the row that tells them
        // apart, with 5.
        EXPECT_EQ(currentLevel, c.button == kContinue ? c.savedLevel : 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ChooserBranches, ::testing::ValuesIn(kBranches),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ChooserTest, ContinueRestoresTheSavedRunWithItsDifficulty) {
    saveRunAt(5, true);
    openChooser();
    tapImage(kContinue);
    ASSERT_EQ(driver.screenClass(), "GameplayScene");
    EXPECT_EQ(currentLevel, 5);
    EXPECT_EQ(newLevel, 5);
    EXPECT_EQ(score, 555);
    EXPECT_EQ(goalScore, 2666);
    EXPECT_EQ(goalIncrease, 580);
    // The floats are compared exactly, so saving and loading must not change them at all.
    EXPECT_EQ(patience, 1.9f);
    EXPECT_EQ(movementSpeed, 2.0f);
    EXPECT_EQ(spawnRate, 1.4f);
    EXPECT_TRUE(isHard);
    // The save helper writes no time, so the continued level starts with the full 180 seconds.
    EXPECT_EQ(timeLeft, 180.0f);
}

TEST_F(ChooserTest, QuickDoubleTapsStartOneRun) {
    // The second round opens the chooser over the running shop, so it also covers a start after an
    // earlier run.
    for (const char* button : {kNormal, kHard}) {
        SCOPED_TRACE(button);
        openChooser();
        // Drops the calls of the round before, so the counts below belong to this button alone.
        driver.clearLogs();
        eng::Point at = centreOfImage(button);
        // Sends the touches directly and asks for a frame only after the third, so the later taps
        // reach the chooser's button while the first one's scene change is still pending.
        for (int i = 0; i < 3; ++i) {
            driver.down(1, at);
            driver.up(1, at);
        }
        driver.frames(1);
        EXPECT_EQ(driver.screenClass(), "GameplayScene");
        // The host call stands in for the number of starts: a second start would make it 2.
        EXPECT_EQ(hostCallCount("showMoPub"), 1);
        EXPECT_EQ(hostCallCount("centerMoPub"), 1);
    }
}

TEST_F(ChooserTest, ContinueTappedTwiceLoadsTheRunOnce) {
    saveRunAt(3, false);
    openChooser();
    driver.clearLogs();
    eng::Point at = centreOfImage(kContinue);
    for (int i = 0; i < 2; ++i) {
        driver.down(1, at);
        driver.up(1, at);
    }
    driver.frames(1);
    EXPECT_EQ(driver.screenClass(), "GameplayScene");
    EXPECT_EQ(hostCallCount("showMoPub"), 1);
}

class ConfirmationTest : public ChooserTest {
  protected:
    void reachConfirmation(const char* button) {
        // For the normal button this saves a hard run with goal 2666, and YES must bring it to 30.
        // Saving the same difficulty would leave some keys equal before and after, and a key that
        // was never rewritten would go unnoticed.
        saveRunAt(5, button == kNormal);  // the other difficulty, so every key must change
        openChooser();
        tapImage(button);
        ASSERT_EQ(driver.screenClass(), "EraseSaveScreen");
    }
};

TEST_F(ConfirmationTest, AsksTheQuestionWithYesLeftOfNo) {
    reachConfirmation(kNormal);
    auto question = shownWithText(EraseSaveScreen::kQuestion);
    ASSERT_EQ(question.size(), 1u);
    auto* label = dynamic_cast<eng::LabelTTF*>(question[0]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getPosition(), eng::Point(240, 180));
    EXPECT_EQ(label->box(), eng::Size(300, 200));
    EXPECT_EQ(label->fontName(), "Marker Felt");
    EXPECT_EQ(label->fontSize(), 32);
    eng::Point yes = centreOfText("YES"), no = centreOfText("NO");
    EXPECT_LT(yes.x, no.x);
    EXPECT_FLOAT_EQ(yes.y, 50);
    // Nodes inside a menu item are left out of the lookup, so this parent is the holder of the
    // answers and not an item. It sits at x 240, while YES itself lies to the left of NO.
    EXPECT_EQ(shownWithText("YES")[0]->getParent()->getPosition(), eng::Point(240, 50));
}

// The values a new run of one difficulty must start with, as the settings hold them after YES.
struct YesCase {
    const char* name;
    const char* button;
    bool hard;
    int goal, increase;
    float patienceValue, movement, spawn;
};
// Failure messages name the case.
void PrintTo(const YesCase& c, std::ostream* os) {
    *os << c.name;
}

const YesCase kYesCases[] = {
    {"Normal", kNormal, false, 30, 40, 7.0f, 5.0f, 3.0f},
    {"Hard", kHard, true, 250, 500, 1.9f, 2.0f, 1.4f},
};

class ConfirmationYes : public ConfirmationTest, public ::testing::WithParamInterface<YesCase> {};

TEST_P(ConfirmationYes, RewritesTheNineKeysFlushesAndStartsLevelOne) {
    const YesCase& c = GetParam();
    reachConfirmation(c.button);
    int flushesBefore = store().flushCount();
    tapText("YES");
    // At least one more flush is required; how the writes are grouped is left open.
    EXPECT_GE(store().flushCount(), flushesBefore + 1);
    // The default of -1 is never an expected value, so a missing key fails too. levelSave goes
    // back to 0, the level the chooser reads when nothing is saved, although the run that starts
    // is at level 1.
    EXPECT_EQ(store().getInteger("levelSave", -1), 0);
    EXPECT_EQ(store().getInteger("lvlTypeSave", -1), 1);
    EXPECT_EQ(store().getInteger("scoreSave", -1), 0);
    EXPECT_EQ(store().getInteger("goalSave", -1), c.goal);
    EXPECT_EQ(store().getInteger("increaseSave", -1), c.increase);
    EXPECT_EQ(store().getFloat("patienceSave", -1), c.patienceValue);
    EXPECT_EQ(store().getFloat("movementSave", -1), c.movement);
    EXPECT_EQ(store().getFloat("spawnSave", -1), c.spawn);
    // The default is the opposite of the expected value, so a missing key cannot pass.
    EXPECT_EQ(store().getBool("difficultySave", !c.hard), c.hard);
    // On disk too, not only in memory.
    EXPECT_NE(settingsFileText().find("int levelSave 0"), std::string::npos);
    EXPECT_NE(
        settingsFileText().find(std::string("bool difficultySave ") + (c.hard ? "true" : "false")),
        std::string::npos);

    EXPECT_EQ(driver.screenClass(), "GameplayScene");
    EXPECT_EQ(currentLevel, 1);
    EXPECT_EQ(isHard, c.hard);
    EXPECT_EQ(goalScore, c.goal);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConfirmationYes, ::testing::ValuesIn(kYesCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ConfirmationTest, NoGoesBackToAChooserThatStillHoldsTheSave) {
    reachConfirmation(kHard);
    int flushesBefore = store().flushCount();
    tapText("NO");
    EXPECT_EQ(driver.screenClass(), "DifficultySelect");
    // NO must write nothing: the flush count stands still and the saved level is still 5.
    EXPECT_EQ(store().flushCount(), flushesBefore);
    EXPECT_EQ(store().getInteger("levelSave"), 5);
    EXPECT_EQ(lvl, 5);
    // Choosing hard had set the flag before the question; coming back to the chooser clears it
    // again.
    EXPECT_FALSE(isHard);
    // The same choice asks again.
    tapImage(kNormal);
    EXPECT_EQ(driver.screenClass(), "EraseSaveScreen");
}

TEST_F(ChooserTest, NoSaveScreenSaysSoAndGoesBackToTheChooser) {
    openChooser();
    // Nothing has been saved in this test, so Continue has no run to load and leads to the notice.
    tapImage(kContinue);
    ASSERT_EQ(driver.screenClass(), "NoSaveScreen");
    EXPECT_EQ(centreOfText("There is no game saved."), eng::Point(240, 240));
    EXPECT_EQ(shownWithImage("ob_chalkboard_blank.png").size(), 1u);
    tapText("Back");
    EXPECT_EQ(driver.screenClass(), "DifficultySelect");
}

}  // namespace
}  // namespace screens_test
