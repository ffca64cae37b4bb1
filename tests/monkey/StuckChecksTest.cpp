// The stuck checks hold on the game as it plays, and each one fires on a screen wedged the way it
// describes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "campaign/GameEngine.h"
#include "campaign/GameOver.h"
#include "campaign/ResultsScreen.h"
#include "engine/Menu.h"
#include "engine/SceneManager.h"
#include "frontend/MainMenu.h"
#include "frontend/SplashScreen.h"
#include "minigame/EGGameOver.h"
#include "minigame/EGGameplayScene.h"
#include "minigame/EGGlobals.h"
#include "minigame/EGResultsScene.h"
#include "shop/GameplayScene.h"
#include "tests/monkey/FrameWatch.h"
#include "tests/monkey/StuckChecks.h"
#include "tests/support/GameDriver.h"

namespace {

using testing_support::GameDriver;

// The fixed seed makes the game's `lrand48` draws repeat from run to run, so a failure here can be
// reproduced.
class StuckChecksTest : public ::testing::Test {
  protected:
    StuckChecksTest() {
        setNewEggRunValues();
        srand48(5);
    }
    void startShop() {
        // An empty scene runs first, so that the engine has a running scene to replace. The change
        // lands at the next frame, hence the single frame before the shop is looked for.
        driver.start(eng::Scene::create().get());
        GameEngine::sharedEngine()->start();
        driver.frames(1);
        ASSERT_NE(driver.screenAs<GameplayScene>(), nullptr);
    }
    GameDriver driver;
};

// `broken` is searched for as a part of the report, so the measured times in the messages need not
// be matched.
struct WedgeCase {
    const char* name;
    std::function<eng::Ref<eng::Scene>()> scene;  // nullptr: a new shop run
    double seconds;                               // played before the wedge, then after it
    std::function<void(eng::Node* screen)> wedge;
    const char* broken;  // part of the report
};

// The screen stays on stage and its time runs on, but nothing is left to ask for the next screen.
void stopTimers(eng::Node* screen) {
    screen->unscheduleAllSelectors();
}

// Each case plays a short while first, and `seconds` has to suit the wedge: the title menu loses
// its timers at 1 s, before its buttons come at 4 s, while the held touch waits until 5 s to have
// a button to hold.
const WedgeCase kWedges[] = {
    {"PausedWithoutOverlay", nullptr, 1, [](eng::Node*) { eng::SceneManager::get().pause(); },
     "paused in the foreground on GameplayScene with no pause overlay"},
    {"ShopClockStopped", nullptr, 1, [](eng::Node* s) { s->unschedule(&GameplayScene::timerLoop); },
     "the level clock has stood at"},
    {"FieldNeitherSpawnsNorWaits", [] { return EGGameplayScene::scene(); }, 1,
     [](eng::Node* s) { s->unschedule(&EGGameplayScene::eggTimer); },
     "neither spawns cupcakes nor waits out a miss"},
    {"SplashTimerGone", [] { return SplashScreen::scene(); }, 0.5, stopTimers,
     "SplashScreen is still on stage"},
    {"ResultsTimerGone", [] { return ResultsScreen::scene(); }, 1, stopTimers,
     "ResultsScreen is still on stage"},
    {"GameOverTimerGone", [] { return GameOver::scene(); }, 1, stopTimers,
     "GameOver is still on stage"},
    {"LevelUpTimerGone", [] { return EGResultsScene::scene(); }, 1, stopTimers,
     "EGResultsScene is still on stage"},
    {"MiniGameOverTimerGone", [] { return EGGameOver::scene(); }, 1, stopTimers,
     "EGGameOver is still on stage"},
    {"TitleButtonsNeverCome", [] { return MainMenu::scene(); }, 1, stopTimers,
     "the title menu shows no zu_menu_start.png"},
    {"MenuHoldsAnEndedTouch", [] { return MainMenu::scene(); }, 5,
     [](eng::Node* s) {
         // Selects the first item of each menu directly, without a touch, so the dispatcher still
         // counts no finger down. That is the state a lost touch end would leave behind.
         for (const auto& child : s->getChildren())
             if (auto* menu = dynamic_cast<eng::Menu*>(child.get()))
                 dynamic_cast<eng::MenuItem*>(menu->getChildren().front().get())->selected();
     },
     "is still held: its menu refuses every tap"},
};

class StuckWedge : public StuckChecksTest, public ::testing::WithParamInterface<WedgeCase> {};

// Runs in two halves: the checks must stay quiet before the wedge and give the expected report
// after it.
TEST_P(StuckWedge, HoldsWhilePlayingAndFiresOnceWedged) {
    const WedgeCase& c = GetParam();
    if (c.scene)
        driver.start(c.scene().get());
    else
        startShop();
    monkey::FrameWatch watch;
    // Seconds become frames at 60 a second, so the splash's 0.5 s is 30 frames.
    watch.run(driver, long(c.seconds * 60));
    // Stops here if something was reported already, as it could otherwise be taken for the wedge's
    // own report.
    ASSERT_EQ(watch.broken, "");
    c.wedge(driver.screen());
    // The longest wait a check allows: the level-up's 7 s and half a second.
    watch.run(driver, 8 * 60);
    EXPECT_NE(watch.broken.find(c.broken), std::string::npos) << watch.broken;
}

// The case's name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, StuckWedge, ::testing::ValuesIn(kWedges),
                         [](const auto& param) { return std::string(param.param.name); });

// The same screens left alone move on, and every check holds all the way.
TEST_F(StuckChecksTest, HoldThroughTheTimedScreensAndALevel) {
    monkey::FrameWatch watch;
    for (const auto& scene : {ResultsScreen::scene, GameOver::scene, EGResultsScene::scene,
                              EGGameOver::scene, SplashScreen::scene}) {
        driver.start(scene().get());
        // Nine seconds outlast the longest timer, the level-up's 7 s, so the screen that follows
        // is watched as well.
        watch.run(driver, 9 * 60);
    }
    startShop();
    watch.run(driver, 20 * 60);
    // One watch covers all the runs, so a report from any of them shows up here. The screens
    // counted below prove that the timed ones really led on and did not merely stay quiet.
    EXPECT_EQ(watch.broken, "");
    EXPECT_TRUE(watch.screens.count("GameplayScene"));
    EXPECT_TRUE(watch.screens.count("HighScores"));
    EXPECT_TRUE(watch.screens.count("EGHighScores"));
}

// Each timed screen leaves when it says it does (the stuck checks wait for that): a screen whose
// timers and movesOnAfter() disagreed would be called stuck, or let through when stuck.
TEST_F(StuckChecksTest, TimedScreensLeaveWhenTheySay) {
    for (const auto& scene : {ResultsScreen::scene, GameOver::scene, EGResultsScene::scene,
                              EGGameOver::scene, SplashScreen::scene}) {
        driver.start(scene().get());
        const std::string name = driver.screenClass();
        const auto* screen = dynamic_cast<const ScreenInput*>(driver.screen());
        ASSERT_NE(screen, nullptr) << name;
        // Read before any frame is played, since the screen may be gone once it has moved on.
        const double seconds = screen->movesOnAfter();
        // A screen that gave 0 would be taken as waiting for the player, and the timer check would
        // never fire on it.
        EXPECT_GT(seconds, 0) << name;
        long frames = 1;  // the start's
        // The cap of 1200 frames, 20 s, makes a screen that never leaves fail the comparison below
        // instead of hanging the test.
        while (driver.screenClass() == name && frames < 20 * 60) {
            driver.frames(1);
            ++frames;
        }
        // Three frames either way are allowed, 0.05 s: a screen that gives 7 s should leave at
        // about frame 420.
        EXPECT_NEAR(double(frames) / 60, seconds, 3.0 / 60) << name;
    }
}

// The manager is paused directly, so no overlay comes up, and the two calls below differ only in
// what they say about the background.
TEST_F(StuckChecksTest, APauseInTheBackgroundNeedsNoOverlay) {
    startShop();
    eng::SceneManager::get().pause();
    monkey::StuckChecks checks;
    std::string why;
    auto heldFor = [&](bool inBackground) {
        // The pause is looked at only when the frame number divides by 30. Thirty frames in a row
        // contain such a frame wherever the count starts.
        for (long i = 0; i < monkey::StuckChecks::kLookEveryFrames; ++i) {
            driver.frames(1);
            if (!checks.afterFrame(inBackground, why)) return false;
        }
        return true;
    };
    EXPECT_TRUE(heldFor(true)) << why;
    EXPECT_FALSE(heldFor(false));
}

TEST_F(StuckChecksTest, AWayOutIsAShownItemOfAShownMenu) {
    driver.start(MainMenu::scene().get());
    // Half a second past the 4 s at which the title menu's buttons come.
    driver.advance(4.5);
    eng::Point at;
    std::string name;
    ASSERT_TRUE(monkey::StuckChecks::findWayOut(at, name));
    EXPECT_EQ(name, "zu_menu_start.png");
    // Hides the menus and leaves their items alone: an item that is itself enabled is still no way
    // out when its menu is not shown.
    for (const auto& child : driver.screen()->getChildren())
        if (dynamic_cast<eng::Menu*>(child.get())) child->setVisible(false);
    EXPECT_FALSE(monkey::StuckChecks::findWayOut(at, name));
}

}  // namespace
