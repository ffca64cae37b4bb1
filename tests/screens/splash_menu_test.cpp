// The splash hand-over and the title menu: timings, preloads, the tune, the host calls and the
// guard against a second scene change.
#include <ostream>
#include <string>
#include <vector>

#include "bridge/BrowserLauncher.h"
#include "common/SharedFlags.h"
#include "engine/SceneManager.h"
#include "frontend/MainMenu.h"
#include "frontend/SplashScreen.h"
#include "tests/screens/ScreensFixture.h"

namespace screens_test {
namespace {

const std::vector<std::string> kEffectsInOrder = {
    "Title.mp3",
    "Arrival.mp3",
    "awesome.mp3",
    "Bump.mp3",
    "ZU_girl_change_position.mp3",
    "ZU_land_in_basket.mp3",
    "ZU_minigame_levelup.mp3",
    "coffee.mp3",
    "Cool_male.mp3",
    "Game_Over.mp3",
    "Garbage_bin.mp3",
    "kid_bumps.mp3",
    "lady_bump.mp3",
    "Level_Up.mp3",
    "Man_Ram.mp3",
    "order.mp3",
    "Pork_FX.mp3",
    "Soup_FX.mp3",
    "Squeeze.mp3",
    "swoosh.mp3",
    "Thank_you.mp3",
    "thanks_male.mp3",
    "touch.mp3",
    "Whip_cream.mp3",
    "woo_hoo.mp3",
    "Yea.mp3",
    "yum.mp3",
    "ZU_splat.m4a",
};

const char* const kButtons[] = {"zu_menu_start.png", "zu_menu_minigame.png", "zu_menu_more.png",
                                "zu_menu_about.png"};

class SplashScreenTest : public ScreensTest {};

TEST_F(SplashScreenTest, ShowsTheLogoTurnedAQuarterCounterClockwise) {
    driver.start(SplashScreen::scene());
    auto logos = shownWithImage("Lumo.png");
    ASSERT_EQ(logos.size(), 1u);
    EXPECT_EQ(logos[0]->getRotation(), -90);
    EXPECT_EQ(logos[0]->getPosition(), eng::Point(240, 160));
}

TEST_F(SplashScreenTest, HandsOverAfterOneSecondWithThePreloadsThenTheInterstitial) {
    driver.start(SplashScreen::scene());
    driver.advance(0.95);
    EXPECT_EQ(driver.screenClass(), "SplashScreen");
    EXPECT_TRUE(audioOps("preload").empty());
    EXPECT_TRUE(driver.hostMethods().empty());

    driver.advance(0.1);
    EXPECT_EQ(driver.screenClass(), "MainMenu");
    std::vector<std::string> preloads;
    for (const auto& a : audioOps("preload")) preloads.push_back(a.name);
    EXPECT_EQ(preloads, kEffectsInOrder);
    EXPECT_TRUE(preloaded);

    // The new main menu is built (and asks its own host calls) before the replacement is
    // requested; the interstitial comes after it, in the hand-over frame itself.
    EXPECT_EQ(driver.hostMethods(),
              (std::vector<std::string>{"initializeGreystripe", "hideMoPub", "showInterstitial"}));
    long handOverFrame = audioOps("preload").front().frame;
    EXPECT_EQ(driver.hostCalls().back().frame, handOverFrame);
    EXPECT_EQ(adNumber, 0);

    // Only once, however long the menu stays.
    driver.advance(3);
    EXPECT_EQ(hostCallCount("showInterstitial"), 1);
    EXPECT_EQ(audioOps("preload").size(), kEffectsInOrder.size());
}

TEST_F(SplashScreenTest, SecondSplashInTheProcessPreloadsNothing) {
    preloaded = true;
    driver.start(SplashScreen::scene());
    driver.advance(1.1);
    EXPECT_EQ(driver.screenClass(), "MainMenu");
    EXPECT_TRUE(audioOps("preload").empty());
    EXPECT_EQ(hostCallCount("showInterstitial"), 1);
}

class MainMenuTest : public ScreensTest {
  protected:
    // Opens a fresh main menu and waits for its buttons.
    void openMenuAndReveal() {
        driver.start(MainMenu::scene());
        driver.advance(4.05);
        ASSERT_EQ(shownWithImage("zu_menu_start.png").size(), 1u);
    }
    unsigned titleTuneId() const {
        for (const auto& a : driver.audio())
            if (a.op == "play" && a.name == "Title.mp3") return a.id;
        return 0;
    }
    int stopsOfTitleTune() const {
        int n = 0;
        unsigned id = titleTuneId();
        for (const auto& a : driver.audio()) n += a.op == "stop" && a.id == id;
        return n;
    }
};

TEST_F(MainMenuTest, TitleFirstThenTheBoardAndButtonsAfterFourSeconds) {
    driver.start(MainMenu::scene());
    EXPECT_EQ(driver.effectsPlayed(), std::vector<std::string>{"Title.mp3"});
    EXPECT_FALSE(driver.audio().back().loop);
    EXPECT_EQ(shownWithImage("zu_title.png").size(), 1u);
    driver.advance(3.9);
    EXPECT_TRUE(shownWithImage("zu_menu_bg.png").empty());
    for (const char* button : kButtons) EXPECT_TRUE(shownWithImage(button).empty()) << button;

    driver.advance(0.15);
    auto boards = shownWithImage("zu_menu_bg.png");
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(boards[0]->getZOrder(), 2);
    float lastY = 1000;
    for (const char* button : kButtons) {
        eng::Point at = centreOfImage(button);
        EXPECT_LT(at.y, lastY) << button << " is below the one before";
        EXPECT_FLOAT_EQ(at.x, 240) << button;
        lastY = at.y;
        EXPECT_EQ(shownWithImage(button)[0]->getParent()->getZOrder(), 3);
    }
    // Shown once: the reveal does not repeat.
    driver.advance(8.1);
    EXPECT_EQ(driver.nodesWithImage("zu_menu_bg.png").size(), 1u);
    // The tune was not looped or restarted.
    EXPECT_EQ(driver.effectsPlayed(), std::vector<std::string>{"Title.mp3"});
}

TEST_F(MainMenuTest, NoButtonWorksInTheFirstFourSecondsOfAnyVisit) {
    openMenuAndReveal();
    std::vector<eng::Point> places;
    for (const char* button : kButtons) places.push_back(centreOfImage(button));

    for (int visit = 0; visit < 2; ++visit) {
        eng::SceneManager::get().replaceScene(MainMenu::scene().get());
        driver.frames(1);
        driver.clearLogs();
        for (int second = 0; second < 4; ++second) {
            for (eng::Point p : places) {
                driver.tap(p);
                EXPECT_EQ(driver.screenClass(), "MainMenu") << "visit " << visit;
            }
            driver.advance(0.9);
        }
        EXPECT_EQ(hostCallCount("showInterstitial"), 0);
        EXPECT_TRUE(audioOps("stop").empty());
    }
}

TEST_F(MainMenuTest, GreystripeIsInitialisedOnceAndTheBannerHiddenOnEveryVisit) {
    for (int visit = 0; visit < 3; ++visit) {
        if (visit == 0)
            driver.start(MainMenu::scene());
        else
            eng::SceneManager::get().replaceScene(MainMenu::scene().get());
        driver.frames(1);
    }
    EXPECT_EQ(hostCallCount("initializeGreystripe"), 1);
    EXPECT_EQ(hostCallCount("hideMoPub"), 3);
    EXPECT_TRUE(greystripeInitialized);
}

// Which buttons stop the title tune and clear comingFromGameOver, and where they lead.
struct ButtonCase {
    const char* button;
    bool stopsTune;
    bool clearsGameOverFlag;
    const char* leadsTo;
};
// Failure messages name the case.
void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.button;
}

const ButtonCase kButtonCases[] = {
    {"zu_menu_start.png", true, false, "DifficultySelect"},
    {"zu_menu_minigame.png", true, false, "EGMainMenu"},
    {"zu_menu_more.png", false, true, "MoreApps"},
    {"zu_menu_about.png", true, true, "About"},
};

class MainMenuButtons : public MainMenuTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(MainMenuButtons, StopTheTuneAndClearTheFlagAsTheirRuleSays) {
    const ButtonCase& c = GetParam();
    openMenuAndReveal();
    comingFromGameOver = true;
    tapImage(c.button);
    EXPECT_EQ(driver.screenClass(), c.leadsTo);
    EXPECT_EQ(stopsOfTitleTune(), c.stopsTune ? 1 : 0);
    // The screens reached by More Games and About clear the flag themselves too; Start and the
    // mini-game leave it to the screens that enter scores.
    if (!c.clearsGameOverFlag && std::string(c.leadsTo) == "DifficultySelect") {
        EXPECT_TRUE(comingFromGameOver);
    }
    if (c.clearsGameOverFlag) {
        EXPECT_FALSE(comingFromGameOver);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MainMenuButtons, ::testing::ValuesIn(kButtonCases),
                         [](const auto& test) { return std::string(test.param.leadsTo); });

// More Games lets the tune play on over the list; the menu that Back builds stops it before it
// starts its own, so two never play at once. A menu left otherwise has stopped its tune already.
TEST_F(MainMenuTest, BackFromMoreGamesStopsTheTuneStillPlayingBeforeTheNextStarts) {
    openMenuAndReveal();
    const unsigned first = titleTuneId();
    tapImage("zu_menu_more.png");
    ASSERT_EQ(driver.screenClass(), "MoreApps");
    EXPECT_EQ(stopsOfTitleTune(), 0);
    driver.clearLogs();
    tapText("Back");
    ASSERT_EQ(driver.screenClass(), "MainMenu");
    std::vector<std::string> calls;
    for (const auto& a : driver.audio())
        if (a.op == "play" || a.op == "stop")
            calls.push_back(a.op + " " + (a.op == "stop" ? std::to_string(a.id) : a.name));
    EXPECT_EQ(calls, (std::vector<std::string>{"stop " + std::to_string(first), "play Title.mp3"}));

    // About and back: the tune stopped on the way out, and the next menu stops nothing more.
    driver.advance(4.05);
    tapImage("zu_menu_about.png");
    ASSERT_EQ(driver.screenClass(), "About");
    driver.clearLogs();
    tapText("Back");
    ASSERT_EQ(driver.screenClass(), "MainMenu");
    EXPECT_TRUE(audioOps("stop").empty());
}

TEST_F(MainMenuTest, SecondStartWhileTheChangeIsPendingStartsNothing) {
    openMenuAndReveal();
    eng::Point start = centreOfImage("zu_menu_start.png");
    eng::Point mini = centreOfImage("zu_menu_minigame.png");
    // Three taps before the scene change of the first one takes effect.
    driver.down(1, start);
    driver.up(1, start);
    driver.down(1, start);
    driver.up(1, start);
    driver.down(1, mini);
    driver.up(1, mini);
    EXPECT_TRUE(driver.screenAs<MainMenu>()->isLeaving);
    driver.frames(1);
    EXPECT_EQ(driver.screenClass(), "DifficultySelect");
    // Start stopped the tune once; the ignored mini-game tap stops it again.
    EXPECT_EQ(stopsOfTitleTune(), 2);
}

}  // namespace
}  // namespace screens_test
