// The level results still and the game-over screen.
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "bridge/BrowserLauncher.h"
#include "campaign/GameGlobals.h"
#include "campaign/GameOver.h"
#include "campaign/HighScores.h"
#include "campaign/ResultsScreen.h"
#include "common/SharedFlags.h"
#include "engine/Menu.h"
#include "engine/SceneManager.h"
#include "engine/TextureCache.h"
#include "tests/screens/ScreensFixture.h"

namespace screens_test {
namespace {

// Where each station's picture shows on the still, and the z of its menu.
struct Station {
    // World coordinates: the checks compare it with the item's centre after the menu's own
    // position and scale have been applied.
    eng::Point centre;
    int z;
};
// The still test walks this whole map, so an image a case does not list is checked to be absent. A
// name used in a case but missing here would never be looked at. The centres are those of the
// plain arrangement; shuffled positions are spelled out in their own test.
const std::map<std::string, Station> kStations = {
    {"zu_shelf_cupcake.png", {{60, 138}, 3}},  {"zu_shelf_top.png", {{60, 190}, 3}},
    {"zu_shelf_lemon.png", {{60, 100}, 3}},    {"zu_shelf_mid.png", {{60, 129}, 3}},
    {"zu_shelf_bot.png", {{60, 74}, 3}},       {"whip_bottle.png", {{460, 83}, 4}},
    {"bottle_chocolate.png", {{150, 178}, 3}}, {"bottle_berry.png", {{205, 178}, 3}},
    {"bottle_caramel.png", {{260, 178}, 3}},   {"machine_left.png", {{330, 148.5f}, 3}},
    {"machine_right.png", {{400, 148}, 3}},    {"milkcan.png", {{310, 85}, 3}},
    {"pitcher_green.png", {{360, 85}, 3}},     {"pitcher_red.png", {{410, 85}, 3}},
    {"cups_stack.png", {{460, 133}, 3}},       {"ob_trash.png", {{50, 10}, 3}},
};
// Must stay above kStills: with() reads this set while kStills is being initialised, and objects
// in one file are initialised in the order they are defined.
const std::set<std::string> kAlways = {"machine_left.png", "machine_right.png", "milkcan.png",
                                       "cups_stack.png", "ob_trash.png"};

// Takes its set by value and adds the five constant stations to that copy, so a case lists only
// what its level adds. with({}) gives 5 names, with({"zu_shelf_cupcake.png"}) gives 6.
std::set<std::string> with(std::set<std::string> more) {
    more.insert(kAlways.begin(), kAlways.end());
    return more;
}

struct StillCase {
    const char* name;
    // Two independent inputs. NormalLevel1 and NormalLevel9 share shop type 1 and hence background
    // and banner, yet the later level shows seven more stations.
    int shopType, level;
    bool hard;
    const char* background;
    const char* banner;
    std::set<std::string> stations;
};
// Failure messages name the case.
void PrintTo(const StillCase& c, std::ostream* os) {
    *os << c.name;
}

// The cases range from the barest shop to the fullest. Normal level 1 has only the five constant
// stations. Normal level 12 and hard level 1 both have 14 of the 16, all but the cupcake and lemon
// shelves, since hard mode does not wait for the level to bring a container.
const StillCase kStills[] = {
    {"NormalLevel1", 1, 1, false, "zu_bg_shop1.png", "zu_levelup_stripe.png", with({})},
    {"NormalLevel3", 3, 3, false, "zu_bg_shop2.png", "zu_levelup_stripe.png",
     with({"zu_shelf_cupcake.png", "whip_bottle.png"})},
    {"NormalLevel7", 7, 7, false, "zu_bg_shop4.png", "zu_levelup_stripe.png",
     with({"zu_shelf_top.png", "zu_shelf_lemon.png", "whip_bottle.png", "bottle_chocolate.png",
           "pitcher_red.png"})},
    {"NormalLevel9", 1, 9, false, "zu_bg_shop1.png", "zu_levelup_stripe.png",
     with({"zu_shelf_top.png", "zu_shelf_lemon.png", "whip_bottle.png", "bottle_chocolate.png",
           "bottle_berry.png", "pitcher_green.png", "pitcher_red.png"})},
    {"NormalLevel12", 4, 12, false, "bg_jgarden_iphone.png", "zu_levelup_green.png",
     with({"zu_shelf_top.png", "zu_shelf_mid.png", "zu_shelf_bot.png", "whip_bottle.png",
           "bottle_chocolate.png", "bottle_berry.png", "bottle_caramel.png", "pitcher_green.png",
           "pitcher_red.png"})},
    {"ShopType2Beach", 2, 2, false, "bg_beach_iphone.png", "zu_levelup_green.png",
     with({"zu_shelf_cupcake.png"})},
    {"ShopType6", 6, 6, false, "bg_sing_iphone.png", "zu_levelup_green.png",
     with({"zu_shelf_top.png", "zu_shelf_lemon.png", "whip_bottle.png", "bottle_chocolate.png"})},
    {"ShopType8", 8, 8, false, "zu_bg_shop5.png", "zu_levelup_green.png",
     with({"zu_shelf_top.png", "zu_shelf_lemon.png", "whip_bottle.png", "bottle_chocolate.png",
           "bottle_berry.png", "pitcher_red.png"})},
    {"HardLevel1", 1, 1, true, "zu_bg_shop1.png", "zu_levelup_stripe.png",
     with({"zu_shelf_top.png", "zu_shelf_mid.png", "zu_shelf_bot.png", "whip_bottle.png",
           "bottle_chocolate.png", "bottle_berry.png", "bottle_caramel.png", "pitcher_green.png",
           "pitcher_red.png"})},
};

class ResultsStill : public ScreensTest, public ::testing::WithParamInterface<StillCase> {};

TEST_P(ResultsStill, RepeatsTheShopJustPlayed) {
    const StillCase& c = GetParam();
    // scene() takes no arguments, so a case reaches the screen only through these globals, and
    // they have to be set before the scene is created.
    newLevel = c.shopType;
    currentLevel = c.level;
    isHard = c.hard;
    // Hard mode moves bottles and containers by these two values, so the HardLevel1 case matches
    // the centres in kStations only while both are zero.
    bottles = containers = 0;  // the unshuffled arrangement
    driver.start(ResultsScreen::scene());
    ASSERT_EQ(driver.screenClass(), "ResultsScreen");

    auto backgrounds = shownWithImage(c.background);
    // Fatal on purpose: the lines below index element 0. It also catches a picture added twice.
    ASSERT_EQ(backgrounds.size(), 1u);
    EXPECT_EQ(backgrounds[0]->getPosition(), eng::Point(240, 250));
    EXPECT_EQ(backgrounds[0]->getZOrder(), 1);
    auto banners = shownWithImage(c.banner);
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0]->getPosition(), eng::Point(240, 160));
    EXPECT_EQ(banners[0]->getZOrder(), 50);
    auto counters = shownWithImage("ob_counter.png");
    ASSERT_EQ(counters.size(), 1u);
    EXPECT_EQ(counters[0]->getAnchorPoint(), eng::Point(0, 0));
    EXPECT_EQ(counters[0]->getPosition(), eng::Point(0, 0));
    EXPECT_EQ(counters[0]->getScaleY(), 1);
    EXPECT_EQ(counters[0]->getZOrder(), 2);

    for (const auto& [image, station] : kStations) {
        SCOPED_TRACE(image);
        auto items = shownWithImage(image);
        bool expected = c.stations.count(image) > 0;
        // Checks both directions, one item for a listed station and none for the others. A failure
        // ends the case at once, and the trace tells which image it was.
        ASSERT_EQ(items.size(), expected ? 1u : 0u);
        if (!expected) continue;
        // The picture has to be a menu item, because the z compared below is read from its parent,
        // the menu, and not from the item itself.
        ASSERT_NE(dynamic_cast<eng::MenuItem*>(items[0]), nullptr);
        EXPECT_NEAR(driver.worldCentre(items[0]).x, station.centre.x, 1e-3);
        EXPECT_NEAR(driver.worldCentre(items[0]).y, station.centre.y, 1e-3);
        EXPECT_EQ(items[0]->getParent()->getZOrder(), station.z);
    }
    // Type 8 wraps, so that the controller's increment starts the cycle again at type 1.
    EXPECT_EQ(newLevel, c.shopType == 8 ? 0 : c.shopType);
    // Comparing the whole list shows that the sound is played once and that no other effect is
    // played with it.
    EXPECT_EQ(driver.effectsPlayed(), std::vector<std::string>{"Level_Up.mp3"});
}

// The name field becomes part of the test's name, so it has to be unique in the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ResultsStill, ::testing::ValuesIn(kStills),
                         [](const auto& test) { return std::string(test.param.name); });

class ResultsTest : public ScreensTest {
  protected:
    // Can be called repeatedly in one test: the first call starts the driver, later ones replace
    // the running scene. A failed ASSERT returns from this helper only, and the calling test goes
    // on.
    void openResults() {
        if (eng::SceneManager::get().runningScene()) {
            eng::SceneManager::get().replaceScene(ResultsScreen::scene().get());
            // A replacement is only pending until the next frame, so without this step the check
            // below would still see the old screen.
            driver.frames(1);
        } else {
            driver.start(ResultsScreen::scene());
        }
        ASSERT_EQ(driver.screenClass(), "ResultsScreen");
    }
};

TEST_F(ResultsTest, HardArrangementRepeatsTheShuffleOfTheLevel) {
    newLevel = 3;
    currentLevel = 6;
    // Hard mode is what makes every menu below exist. At normal level 6 there is no berry or
    // caramel bottle and no green pitcher, and the fields for missing containers are null.
    isHard = true;
    bottles = 3;
    containers = 13;
    openResults();
    auto* still = driver.screenAs<ResultsScreen>();
    ASSERT_NE(still, nullptr);
    // bottles 3: strawberry at x 90, caramel at 145, chocolate at 200.
    EXPECT_EQ(still->chocoSyrupMenu->getPosition(), eng::Point(200, 138));
    // The three syrups trade the same slots, x 90, 145 and 200. In the plain arrangement chocolate
    // has 90 and caramel 200.
    EXPECT_EQ(still->strawSyrupMenu->getPosition(), eng::Point(90, 138));
    EXPECT_EQ(still->caraSyrupMenu->getPosition(), eng::Point(145, 138));
    // containers 13.
    EXPECT_EQ(still->milkMenu->getPosition(), eng::Point(300, 45));
    EXPECT_EQ(still->greenTeaMenu->getPosition(), eng::Point(395, 45));
    EXPECT_EQ(still->redTeaMenu->getPosition(), eng::Point(250, 45));
    EXPECT_EQ(still->creamMenu->getPosition(), eng::Point(410, 83));
    // The scaled menus keep their scale, the cream bottle's stays unscaled.
    EXPECT_EQ(driver.worldCentre(shownWithImage("pitcher_green.png").at(0)), eng::Point(455, 85));
    // For this menu position and world centre are equal. The scaled ones end up 60 to the right
    // and 40 higher, so the green pitcher's (395, 45) shows at (455, 85).
    EXPECT_EQ(driver.worldCentre(shownWithImage("whip_bottle.png").at(0)), eng::Point(410, 83));
    // The same shift as in the plain arrangement, where (90, 138) shows at (150, 178): here (200,
    // 138) shows at (260, 178).
    EXPECT_EQ(driver.worldCentre(shownWithImage("bottle_chocolate.png").at(0)),
              eng::Point(260, 178));
}

TEST_F(ResultsTest, ArrangementValuesOutsideTheTablesKeepThePlainArrangement) {
    newLevel = 2;
    currentLevel = 2;
    isHard = true;
    // One value lies past the upper end and one below zero, so both kinds of bad index are
    // covered, one in each table.
    bottles = 6;
    containers = -1;
    openResults();
    auto* still = driver.screenAs<ResultsScreen>();
    ASSERT_NE(still, nullptr);
    // The plain positions, in agreement with kStations: 90 + 60 = 150 for chocolate, 200 + 60 =
    // 260 for caramel, 250 + 60 = 310 for milk, and the unscaled cream at 460.
    EXPECT_EQ(still->chocoSyrupMenu->getPosition(), eng::Point(90, 138));
    EXPECT_EQ(still->caraSyrupMenu->getPosition(), eng::Point(200, 138));
    EXPECT_EQ(still->milkMenu->getPosition(), eng::Point(250, 45));
    EXPECT_EQ(still->creamMenu->getPosition(), eng::Point(460, 83));
}

TEST_F(ResultsTest, NormalModeFieldsStayEmptyForMissingContainers) {
    newLevel = 1;
    currentLevel = 1;
    openResults();
    auto* still = driver.screenAs<ResultsScreen>();
    // Milk is among the constant stations, so its menu exists even at level 1. Code that uses the
    // other fields has to allow for null at low levels.
    EXPECT_NE(still->milkMenu, nullptr);
    EXPECT_EQ(still->creamMenu, nullptr);
    EXPECT_EQ(still->greenTeaMenu, nullptr);
    EXPECT_EQ(still->redTeaMenu, nullptr);
    EXPECT_EQ(still->chocoSyrupMenu, nullptr);
    EXPECT_EQ(still->strawSyrupMenu, nullptr);
    EXPECT_EQ(still->caraSyrupMenu, nullptr);
}

TEST_F(ResultsTest, ShopTypeOutsideTheCycleShowsTheLastShopAndRestartsTheCycle) {
    for (int type : {0, 9, -3}) {
        SCOPED_TRACE(type);
        // Set anew in each round, because the screen itself writes 0 here; otherwise the second
        // and third rounds would repeat type 0.
        newLevel = type;
        currentLevel = 4;
        openResults();
        EXPECT_EQ(shownWithImage("zu_bg_shop5.png").size(), 1u);
        EXPECT_EQ(shownWithImage("zu_levelup_green.png").size(), 1u);
        // Like type 8: the next level is built as shop type 1.
        EXPECT_EQ(newLevel, 0);
    }
}

TEST_F(ResultsTest, StationsDoNothingAndTheStillLeavesAfterFiveSeconds) {
    newLevel = 5;
    currentLevel = 12;
    spawnRate = 1.6f;
    patience = 5.9f;
    movementSpeed = 2.6f;
    goalIncrease = 260;
    goalScore = 1700;
    timeLeft = 180;
    openResults();
    // Opening the still makes a host call and plays a sound. Dropping them here means that the
    // empty logs checked below speak for the taps alone.
    driver.clearLogs();
    for (const auto& [image, station] : kStations) {
        // A normal level 12 lacks the cupcake and lemon shelves, which leaves 14 stations to tap.
        if (shownWithImage(image).empty()) continue;
        tapImage(image);
        EXPECT_EQ(driver.screenClass(), "ResultsScreen") << image;
    }
    EXPECT_TRUE(driver.hostCalls().empty());
    EXPECT_TRUE(driver.audio().empty());
    // Nothing is saved while the still is up; the level reaches the store only with the change to
    // gameplay.
    EXPECT_TRUE(store().values().empty());

    // The taps have used some frames of the five seconds already, so the margin of half a second
    // has to cover them. The next step brings the total past 5.
    driver.advance(4.5);
    EXPECT_EQ(driver.screenClass(), "ResultsScreen");
    driver.advance(0.6);
    EXPECT_EQ(driver.screenClass(), "GameplayScene");
    EXPECT_EQ(currentLevel, 13);
    EXPECT_EQ(newLevel, 6);
    EXPECT_EQ(store().getInteger("levelSave"), 13);
}

TEST_F(ResultsTest, InterstitialRotationFromProgramStart) {
    newLevel = 1;
    // adNumber is not set here, so the expected order holds only if it still has its starting
    // value when the test begins.
    currentLevel = 1;
    const std::vector<std::string> expected = {"callAdColony", "showInterstitial", "callGreystripe",
                                               "callAdColony"};
    for (size_t i = 0; i < expected.size(); ++i) {
        // Needed in each round, so that the list compared below holds the call of this opening
        // alone. The fourth opening repeats the first, which shows a cycle of three.
        driver.clearLogs();
        openResults();
        EXPECT_EQ(driver.hostMethods(), std::vector<std::string>{expected[i]}) << "screen " << i;
    }
    EXPECT_EQ(adNumber, 2);
}

TEST_F(ResultsTest, LeavingPurgesTheTextureCache) {
    newLevel = 1;
    currentLevel = 1;
    openResults();
    // Without this check the test would also pass if nothing had ever been cached.
    ASSERT_GT(eng::TextureCache::get().size(), 0u);
    // An empty scene follows, so no texture loaded by a next screen can hide whether the purge
    // took place.
    eng::SceneManager::get().replaceScene(eng::Scene::create().get());
    driver.frames(1);
    EXPECT_EQ(eng::TextureCache::get().size(), 0u);
}

class GameOverTest : public ScreensTest {};

TEST_F(GameOverTest, ShowsThePictureThenClearsTheSaveAndEntersTheScoreOnce) {
    store().setInteger("levelSave", 7);
    store().setInteger("goalSave", 390);
    // With 500 in first place, the score of 120 has to land in second.
    store().setInteger("highScore1Save", 500);
    store().flush();
    score = 120;
    comingFromGameOver = true;
    driver.start(GameOver::scene());
    auto pictures = shownWithImage("zu_game_over.png");
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0]->getPosition(), eng::Point(240, 160));
    auto plays = audioOps("play");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].name, "Game_Over.mp3");
    EXPECT_FALSE(plays[0].loop);
    // The screen keeps the id of this playback, which is what lets it stop exactly this sound when
    // it leaves.
    EXPECT_EQ(driver.screenAs<GameOver>()->gameOverSoundId, plays[0].id);

    driver.advance(2.9);
    EXPECT_EQ(driver.screenClass(), "GameOver");
    // The saved level outlives the picture and is cleared only on leaving, between 2.9 and 3.1
    // seconds.
    EXPECT_EQ(store().getInteger("levelSave"), 7);

    driver.advance(0.2);
    EXPECT_EQ(driver.screenClass(), "HighScores");
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(store().getInteger("levelSave", -1), 0);
    EXPECT_EQ(store().getInteger("goalSave"), 390);
    // Looks at the file itself, since a cleared value held only in memory would be lost if the
    // game were closed now.
    EXPECT_NE(settingsFileText().find("int levelSave 0"), std::string::npos);
    // The sound is cut off as the table comes.
    auto stops = audioOps("stop");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].id, plays[0].id);
    EXPECT_EQ(store().getInteger("highScore1Save"), 500);
    EXPECT_EQ(store().getInteger("highScore2Save"), 120);
    EXPECT_EQ(store().getInteger("highScore3Save", -1), 0);

    // Back to the about menu and into the table again: the score is not entered a second time.
    tapText("Back");
    ASSERT_EQ(driver.screenClass(), "About");
    tapText("High Scores");
    ASSERT_EQ(driver.screenClass(), "HighScores");
    EXPECT_EQ(store().getInteger("highScore2Save"), 120);
    // A second entry of the same 120 would show up in this place.
    EXPECT_EQ(store().getInteger("highScore3Save"), 0);
    EXPECT_EQ(driver.screenAs<HighScores>()->scoreLabels[1]->getString(), "120");
}

}  // namespace
}  // namespace screens_test
