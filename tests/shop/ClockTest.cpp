// The level clock and the goal check: running out of time, reaching the goal, and the pause that
// freezes both while the music plays on.
#include <algorithm>
#include <cmath>

#include "ShopFixture.h"
#include "engine/Scheduler.h"
#include "tests/support/LatePause.h"

TEST_F(ShopTest, ClockReachesZeroOnThe1800thTickAndEndsTheRun) {
    continueAtLevel(1);
    int ticks = 0;
    float last = gameTimer;
    bool sawOneDecimal = false;
    while (driver.screenClass() == "GameplayScene" && ticks < 2000) {
        driver.frames(1);
        if (gameTimer != last) {
            ++ticks;
            last = gameTimer;
            if (ticks == 1799) {
                EXPECT_GT(gameTimer, 0.0f);
            }
            if (ticks == 1) sawOneDecimal = !driver.nodesWithText("179.9").empty();
            if (ticks == 1795) {
                EXPECT_EQ(driver.nodesWithText("0.5").size(), 1u);
            }
        }
        if (gameTimer <= 0) break;
    }
    EXPECT_EQ(ticks, 1800);
    EXPECT_LE(gameTimer, 0.0f);
    EXPECT_TRUE(sawOneDecimal);
    driver.frames(1);
    EXPECT_EQ(driver.screenClass(), "GameOver");
    EXPECT_TRUE(comingFromGameOver);
    const auto methods = driver.hostMethods();
    EXPECT_EQ(methods.empty() ? "" : methods.back(), "hideMoPub");
}

TEST_F(ShopTest, ReachingTheGoalEndsTheLevelWithinATenthOfASecond) {
    startNormal();
    const int place = waitForCustomer();
    ASSERT_NE(place, 0);
    score = 25;  // goal 30: one serve passes the level
    assemble(orderOf(place));
    driver.clearLogs();
    dragOrderTo(place);
    ASSERT_EQ(score, 35);
    const long served = eng::SceneManager::get().frame();
    ASSERT_TRUE(runUntil(1, [&] { return eng::SceneManager::get().hasPendingSceneChange(); }));
    EXPECT_LE(eng::SceneManager::get().frame() - served, 6);
    bool musicStopped = false;
    for (const auto& call : driver.audio()) musicStopped |= call.op == "stopMusic";
    EXPECT_TRUE(musicStopped);
    const float clock = gameTimer;
    driver.frames(1);
    EXPECT_EQ(driver.screenClass(), "ResultsScreen");
    EXPECT_FALSE(comingFromGameOver);
    driver.frames(30);
    EXPECT_EQ(gameTimer, clock) << "the level's clock stopped with the level";
}

// The places run their own timers (patience, smoke): the level's end must stop theirs too, or a
// customer could still leave or puff in the frames before the results screen arrives.
TEST_F(ShopTest, ReachingTheGoalStopsEveryTimerOfTheLevelAtOnce) {
    startNormal();
    bringCustomer(1);
    bringCustomer(2);
    tapStation(stationFor(orderOf(2)[0]));
    dragOrderTo(2);  // a cup alone: wrong, so place 2 puffs for two seconds
    ASSERT_TRUE(shop()->smokePlaying[1]);
    for (int p = 0; p < 2; ++p)
        ASSERT_GT(eng::Scheduler::get().timerCount(shop()->places[p]), 0) << p + 1;

    score = goalScore - 1;
    assemble(orderOf(1));
    dragOrderTo(1);
    ASSERT_TRUE(runUntil(1, [&] { return eng::SceneManager::get().hasPendingSceneChange(); }));
    EXPECT_EQ(eng::Scheduler::get().timerCount(shop()), 0);
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(eng::Scheduler::get().timerCount(shop()->places[p]), 0) << p + 1;
}

TEST_F(ShopTest, PauseFreezesTheClockAndTheCustomersWhileTheMusicPlaysOn) {
    continueAtLevel(1);
    GameplayScene* s = shop();
    s->addCustomer1();
    driver.advance(2);
    driver.clearLogs();
    driver.tap(kPauseButton);
    ASSERT_TRUE(eng::SceneManager::get().isPaused());

    // The overlay: translucent black, "RESUME" above "SAVE & QUIT".
    eng::Node* overlay = hud()->getChildByTag(HUDLayer::kPauseOverlayTag);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getOpacity(), 100);
    EXPECT_EQ(overlay->getZOrder(), 10);
    auto resume = driver.nodesWithText("RESUME");
    auto quit = driver.nodesWithText("SAVE & QUIT");
    ASSERT_EQ(resume.size(), 1u);
    ASSERT_EQ(quit.size(), 1u);
    EXPECT_GT(testing_support::GameDriver::worldCentre(resume[0]).y,
              testing_support::GameDriver::worldCentre(quit[0]).y);

    const float clock = gameTimer;
    const eng::Point walking = s->customerSprites[0]->getPosition();
    driver.advance(5);
    EXPECT_EQ(gameTimer, clock);
    EXPECT_EQ(s->customerSprites[0]->getPosition(), walking);
    EXPECT_FALSE(s->waiting[0]);

    // A second tap on the pause button opens no second overlay.
    driver.tap(kPauseButton);
    int overlays = 0;
    for (const auto& child : hud()->getChildren())
        overlays += child->getTag() == HUDLayer::kPauseOverlayTag;
    EXPECT_EQ(overlays, 1);
    for (const auto& call : driver.audio())
        EXPECT_TRUE(call.op != "stopMusic" && call.op != "pauseMusic") << call.op;

    driver.tap(testing_support::GameDriver::worldCentre(resume[0]));
    EXPECT_FALSE(eng::SceneManager::get().isPaused());
    EXPECT_EQ(hud()->getChildByTag(HUDLayer::kPauseOverlayTag), nullptr);
    EXPECT_LE(clock - gameTimer, 0.1f + 1e-4f) << "the clock goes on from where it stopped";
    ASSERT_TRUE(runUntil(4, [&] { return s->waiting[0]; }));
    EXPECT_GT(gameTimer, clock - 3.5f);
}

// A pause tap released in the frame in which a level ends reaches the leaving shop's pause
// button. The shop takes no pause then, and the next screen runs to its end.
struct LevelEnding {
    const char* name;
    void (*end)();
    testing_support::AfterTheEnd after;
};

const LevelEnding kLevelEndings[] = {
    {"GoalReached",
     [] { score = goalScore; },
     {"ResultsScreen", 5.2, "GameplayScene", "levelSave", 2}},
    {"ClockOut", [] { gameTimer = 0.05f; }, {"GameOver", 3.2, "HighScores", "highScore1Save", 17}},
};

TEST_F(ShopTest, PauseTapReleasedAsTheLevelEndsLeavesTheNextScreenRunning) {
    for (const LevelEnding& ending : kLevelEndings) {
        SCOPED_TRACE(ending.name);
        driver.relaunch();
        srand48(kSeed);
        startNormal();
        score = 17;
        driver.down(5, kPauseButton);
        ending.end();
        ASSERT_TRUE(runUntil(1, [&] { return eng::SceneManager::get().hasPendingSceneChange(); }));
        testing_support::liftPauseFingerAndFollow(driver, 5, kPauseButton, hud(),
                                                  HUDLayer::kPauseOverlayTag, ending.after);
    }
}

// Where a node's content shows on screen (nothing here is rotated).
eng::Rect worldRect(const eng::Node* node) {
    const eng::Size size = node->getContentSize();
    const eng::Point a = node->convertToWorldSpace({0, 0});
    const eng::Point b = node->convertToWorldSpace({size.width, size.height});
    return eng::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                     std::abs(b.y - a.y));
}

// The pause overlay is drawn over the stations, so its items take every touch that begins on
// them, whatever station lies underneath.
TEST_F(ShopTest, PauseOverlayItemsTakeTouchesOverTheStationsUnderThem) {
    for (bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "hard" : "normal");
        driver.relaunch();
        srand48(kSeed);
        if (hard)
            startHard();
        else
            startNormal();
        driver.tap(kPauseButton);
        ASSERT_TRUE(eng::SceneManager::get().isPaused());
        for (const char* caption : {"RESUME", "SAVE & QUIT"}) {
            eng::MenuItem* item = nullptr;
            for (eng::Node* node : driver.nodesWithText(caption))
                if (auto* found = dynamic_cast<eng::MenuItem*>(node)) item = found;
            ASSERT_NE(item, nullptr);
            // A grid over the caption, clear of its very edges.
            const eng::Size size = item->getContentSize();
            int refused = 0;
            for (int i = 1; i < 10; ++i)
                for (int j = 1; j < 4; ++j) {
                    const eng::Point p =
                        item->convertToWorldSpace({size.width * i / 10, size.height * j / 4});
                    driver.down(4, p);
                    refused += !item->isSelected();
                    driver.up(4, {0, 0});  // let go away from every item: nothing is chosen
                }
            EXPECT_EQ(refused, 0) << caption;
        }
        ASSERT_EQ(driver.screenClass(), "GameplayScene");
        ASSERT_TRUE(eng::SceneManager::get().isPaused());
    }
    // On normal level 1 a tap where SAVE & QUIT lies over the left coffee machine leaves the
    // level.
    driver.relaunch();
    srand48(kSeed);
    startNormal();
    driver.tap(kPauseButton);
    const eng::Rect machine = worldRect(stationItems("machine_left.png").at(0));
    eng::Node* quit = driver.nodesWithText("SAVE & QUIT").at(0);
    const eng::Rect caption =
        worldRect(dynamic_cast<eng::MenuItem*>(quit) ? quit : quit->getParent());
    const float left = std::max(machine.minX(), caption.minX());
    const float right = std::min(machine.maxX(), caption.maxX());
    const float bottom = std::max(machine.minY(), caption.minY());
    const float top = std::min(machine.maxY(), caption.maxY());
    ASSERT_TRUE(left < right && bottom < top) << "the caption lies over the machine";
    driver.tap({(left + right) / 2, (bottom + top) / 2});
    driver.frames(1);
    EXPECT_EQ(driver.screenClass(), "MainMenu");
}
