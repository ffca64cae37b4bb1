// Both high-score tables: the insertion rule, what the labels show, the flush after every run,
// and the corner gesture of the main game's table.
#include <array>
#include <ostream>
#include <string>

#include "campaign/EGHighScores.h"
#include "campaign/GameGlobals.h"
#include "campaign/HighScores.h"
#include "common/SharedFlags.h"
#include "minigame/EGGlobals.h"
#include "tests/screens/ScreensFixture.h"

namespace screens_test {
namespace {

using Table = std::array<int, 5>;

// Index 0 is first place. Keys, labels and expected scores share this index throughout the tests,
// so the order here has to follow the rank.
const std::array<const char*, 5> kMainKeys = {"highScore1Save", "highScore2Save", "highScore3Save",
                                              "highScore4Save", "highScore5Save"};
const std::array<const char*, 5> kEggKeys = {"egHighScore1Save", "egHighScore2Save",
                                             "egHighScore3Save", "egHighScore4Save",
                                             "egHighScore5Save"};

// One run of a table screen: stored goes into the settings before the screen opens, finalScore is
// the result just played, and expected holds the five places afterwards, padded with 0.
struct InsertionCase {
    const char* name;
    Table stored;
    int finalScore;
    Table expected;
};
// Failure messages name the case.
void PrintTo(const InsertionCase& c, std::ostream* os) {
    *os << c.name;
}

// The expected tables follow from ranking the five stored scores together with the new one and
// keeping the best five. A 300 added to 500, 400, 300, 200, 100 gives 500, 400, 300, 300, 200,
// 100, and the last 100 falls off. A negative score ranks below the empty places, so -5 is
// replaced by 0.
const InsertionCase kInsertionCases[] = {
    {"EmptyTable", {0, 0, 0, 0, 0}, 120, {120, 0, 0, 0, 0}},
    {"TieStandsBesideTheStoredScore", {500, 400, 300, 200, 100}, 300, {500, 400, 300, 300, 200}},
    {"EqualToTheFifthKeepsOneOfThem", {500, 400, 300, 200, 100}, 100, {500, 400, 300, 200, 100}},
    {"BelowTheFifthChangesNothing", {500, 400, 300, 200, 100}, 99, {500, 400, 300, 200, 100}},
    {"MiddleScorePushesTheRestDown", {500, 400, 300, 200, 100}, 450, {500, 450, 400, 300, 200}},
    {"ZeroOnAnEmptyTableShowsNothing", {0, 0, 0, 0, 0}, 0, {0, 0, 0, 0, 0}},
    {"ZeroOnAPartTableChangesNothing", {300, 50, 0, 0, 0}, 0, {300, 50, 0, 0, 0}},
    // A table saved out of order is ranked again; the place left with 0 must not show "0".
    {"DamagedOrderIsRankedAndEmptiedPlacesHidden", {0, 500, 0, 0, 0}, 0, {500, 0, 0, 0, 0}},
    {"NegativeStoredScoreDropsOut", {-5, 0, 0, 0, 0}, 10, {10, 0, 0, 0, 0}},
};

// Both tables run through the same list of cases, so a change to the insertion rule has to hold
// for the two screens alike.
class HighScoreInsertion : public ScreensTest, public ::testing::WithParamInterface<InsertionCase> {
  protected:
    // Zeros are written as well, so a screen under test finds a stored 0 for an empty place and
    // not a missing key.
    void storeTable(const std::array<const char*, 5>& keys, const Table& table) {
        for (int i = 0; i < 5; ++i) store().setInteger(keys[i], table[i]);
    }
    // Compares four views of each place: the value in the store, the label's text, the label's
    // visibility and the settings file on disk.
    void expectTable(const HighScoreTable* table, const std::array<const char*, 5>& keys,
                     const Table& expected) {
        // On null this leaves the helper before the labels are touched, but the calling test
        // carries on after it.
        ASSERT_NE(table, nullptr);
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE("place " + std::to_string(i + 1));
            // The fallback of -1 differs from every expected score, so a key that was never
            // written cannot pass for a stored 0.
            EXPECT_EQ(store().getInteger(keys[i], -1), expected[i]);
            EXPECT_EQ(table->scoreLabels[i]->getString(), std::to_string(expected[i]));
            // An empty place keeps the text "0" in its label and hides it, while its rank stays on
            // show.
            EXPECT_EQ(table->scoreLabels[i]->isVisible(), expected[i] > 0);
            EXPECT_TRUE(table->rankLabels[i]->isVisible());
            // What a restart would read back.
            EXPECT_NE(settingsFileText().find(std::string("int ") + keys[i] + " " +
                                              std::to_string(expected[i])),
                      std::string::npos);
        }
    }
};

TEST_P(HighScoreInsertion, MainGameTableEntersTheRunScoreAndFlushesOnce) {
    const InsertionCase& c = GetParam();
    storeTable(kMainKeys, c.stored);
    score = c.finalScore;
    // The flag must be up before the scene is built. With it down the screen shows the stored
    // scores and enters nothing, as OpenedFromAMenuOnlyShowsTheStoredTable checks.
    comingFromGameOver = true;
    // Read after the table is stored, so the difference counts just the flushes made from opening
    // the screen onwards. One flush has to cover all five places.
    int flushesBefore = store().flushCount();
    driver.start(HighScores::scene());
    EXPECT_EQ(driver.screenClass(), "HighScores");
    EXPECT_EQ(store().flushCount(), flushesBefore + 1);
    // HighScoreTable is the type under which both screens expose their labels, which lets one
    // helper check either of them.
    expectTable(driver.screenAs<HighScoreTable>(), kMainKeys, c.expected);
}

TEST_P(HighScoreInsertion, MiniGameTableEntersTheEggPoints) {
    const InsertionCase& c = GetParam();
    storeTable(kEggKeys, c.stored);
    eggPoints = c.finalScore;
    score = 777;  // the main game's score must not leak in
    comingFromGameOver = true;
    int flushesBefore = store().flushCount();
    driver.start(EGHighScores::scene());
    EXPECT_EQ(driver.screenClass(), "EGHighScores");
    EXPECT_EQ(store().flushCount(), flushesBefore + 1);
    expectTable(driver.screenAs<HighScoreTable>(), kEggKeys, c.expected);
    // Still reading the fallback means no main key was written, so the mini-game keeps its scores
    // entirely under its own keys.
    for (const char* key : kMainKeys) EXPECT_EQ(store().getInteger(key, -1), -1) << key;
}

// The case name becomes part of the test's name, so it must be unique in the list and made of
// letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Cases, HighScoreInsertion, ::testing::ValuesIn(kInsertionCases),
                         [](const auto& test) { return std::string(test.param.name); });

class HighScoreTables : public ScreensTest {};

TEST_F(HighScoreTables, OpenedFromAMenuOnlyShowsTheStoredTable) {
    store().setInteger("highScore1Save", 300);
    store().setInteger("highScore2Save", 200);
    // High enough to take first place if it were entered, so 300 staying on top shows that the
    // score was ignored.
    score = 999;
    comingFromGameOver = false;
    int flushesBefore = store().flushCount();
    driver.start(HighScores::scene());
    auto* table = driver.screenAs<HighScores>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(store().flushCount(), flushesBefore);
    EXPECT_EQ(store().getInteger("highScore1Save"), 300);
    // The third key stays missing: viewing the table does not fill empty places with stored zeros.
    EXPECT_EQ(store().getInteger("highScore3Save", -1), -1);
    EXPECT_EQ(table->scoreLabels[0]->getString(), "300");
    EXPECT_TRUE(table->scoreLabels[1]->isVisible());
    EXPECT_FALSE(table->scoreLabels[2]->isVisible());
}

TEST_F(HighScoreTables, LayoutOfTheMainTable) {
    driver.start(HighScores::scene());
    EXPECT_EQ(centreOfText("High Scores"), eng::Point(240, 270));
    EXPECT_EQ(centreOfText("Rank"), eng::Point(130, 220));
    EXPECT_EQ(centreOfText("Score"), eng::Point(300, 220));
    const char* ranks[] = {"1st", "2nd", "3rd", "4th", "5th"};
    // The rows are 30 points apart from 190 down to 70, and a rank and its score share the same
    // height.
    const float rows[] = {190, 160, 130, 100, 70};
    auto* table = driver.screenAs<HighScores>();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(centreOfText(ranks[i]), eng::Point(130, rows[i]));
        EXPECT_EQ(table->scoreLabels[i]->getPosition(), eng::Point(300, rows[i]));
        EXPECT_EQ(table->scoreLabels[i]->fontName(), "Marker Felt");
        EXPECT_EQ(table->scoreLabels[i]->fontSize(), 24);
    }
    EXPECT_EQ(centreOfText("Back"), eng::Point(38, 23));
    EXPECT_EQ(shownWithImage("ob_chalkboard_blank.png").size(), 1u);
    EXPECT_TRUE(table->isTouchEnabled());
}

TEST_F(HighScoreTables, MiniGameTableHasItsOwnHeadingAndBackToItsMenu) {
    driver.start(EGHighScores::scene());
    EXPECT_EQ(shownWithText("Sprinklo! High Scores").size(), 1u);
    // The search matches a label's whole text; otherwise the mini-game's longer heading would be
    // found here too.
    EXPECT_TRUE(shownWithText("High Scores").empty());
    tapText("Back");
    EXPECT_EQ(driver.screenClass(), "EGMainMenu");
}

TEST_F(HighScoreTables, BackLeadsToTheAboutMenu) {
    driver.start(HighScores::scene());
    tapText("Back");
    EXPECT_EQ(driver.screenClass(), "About");
}

// The credits open only for a finger held top-right and then a second one bottom-right.
struct GestureCase {
    const char* name;
    eng::Point first, second;
    // How the first finger goes before the second lands, if it does.
    enum class FirstFinger { Held, Lifted, Cancelled } firstFinger;
    const char* expectedScreen;
};
// Failure messages name the case.
void PrintTo(const GestureCase& c, std::ostream* os) {
    *os << c.name;
}

using Finger = GestureCase::FirstFinger;
// The first two cases reach the credits. The others change one thing each: the order of the
// corners, the first finger's hold, or the place of the second touch.
const GestureCase kGestureCases[] = {
    {"TopRightThenBottomRight", {470, 310}, {470, 20}, Finger::Held, "Credits"},
    {"CornerEdgesCount", {460, 300}, {460, 40}, Finger::Held, "Credits"},
    {"BottomRightThenTopRight", {470, 20}, {470, 310}, Finger::Held, "HighScores"},
    {"FirstFingerLiftedBeforeSecondLands", {470, 310}, {470, 20}, Finger::Lifted, "HighScores"},
    // A touch the host cancelled (a call came in) ends the count as a lifted one does.
    {"FirstFingerCancelledBeforeSecondLands",
     {470, 310},
     {470, 20},
     Finger::Cancelled,
     "HighScores"},
    {"SecondFingerNotInTheCorner", {470, 310}, {400, 20}, Finger::Held, "HighScores"},
};

class CornerGesture : public ScreensTest, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(CornerGesture, OpensTheCreditsOnlyInTheRightOrder) {
    const GestureCase& c = GetParam();
    driver.start(HighScores::scene());
    driver.down(1, c.first);
    driver.frames(1);
    // A held finger gets neither call, so it is still down when the second one lands.
    if (c.firstFinger == Finger::Lifted) driver.up(1, c.first);
    if (c.firstFinger == Finger::Cancelled) driver.cancel(1, c.first);
    driver.frames(1);
    driver.down(2, c.second);
    driver.frames(1);
    driver.up(2, c.second);
    // A finger already lifted or cancelled must not be ended a second time.
    if (c.firstFinger == Finger::Held) driver.up(1, c.first);
    // A scene change takes effect in a later frame, so one has to run before the screen is read.
    driver.frames(1);
    EXPECT_EQ(driver.screenClass(), c.expectedScreen);
}

INSTANTIATE_TEST_SUITE_P(Cases, CornerGesture, ::testing::ValuesIn(kGestureCases),
                         [](const auto& test) { return std::string(test.param.name); });

// The same touches open the credits from the main table, so this shows that the gesture belongs to
// that screen alone.
TEST_F(HighScoreTables, MiniGameTableIgnoresTheCornerGesture) {
    driver.start(EGHighScores::scene());
    driver.down(1, {470, 310});
    driver.down(2, {470, 20});
    driver.frames(1);
    driver.up(1, {470, 310});
    driver.up(2, {470, 20});
    driver.frames(1);
    EXPECT_EQ(driver.screenClass(), "EGHighScores");
}

TEST_F(HighScoreTables, CreditsShowTheirTextAndGoBackToTheAboutMenu) {
    driver.start(HighScores::scene());
    driver.down(1, {470, 310});
    // No frame runs between the two touches: their order is enough, without any time between them.
    driver.down(2, {470, 20});
    driver.frames(1);
    driver.up(1, {470, 310});
    driver.up(2, {470, 20});
    driver.frames(1);
    ASSERT_EQ(driver.screenClass(), "Credits");
    EXPECT_EQ(shownWithText("Credits").size(), 1u);
    // Tapping anywhere but Back stays on the credits.
    driver.tap(240, 160);
    // This is the gesture's first corner, which must mean nothing once the credits are open.
    driver.tap(470, 310);
    EXPECT_EQ(driver.screenClass(), "Credits");
    tapText("Back");
    EXPECT_EQ(driver.screenClass(), "About");
}

}  // namespace
}  // namespace screens_test
