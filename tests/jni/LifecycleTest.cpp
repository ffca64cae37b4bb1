// Going to the background and coming back, with and without the player's own pause.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/NativeEntries.h"
#include "common/SharedFlags.h"
#include "engine/FrameClock.h"
#include "engine/SceneManager.h"
#include "tests/support/GameDriver.h"

namespace {

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        isPaused = false;
        app::nativeInitRenderer(960, 640);
        driver.frames(2);
        driver.clearLogs();
    }

    std::vector<std::string> musicCalls() const {
        std::vector<std::string> out;
        for (const auto& a : driver.audio())
            if (a.op == "pauseMusic" || a.op == "resumeMusic") out.push_back(a.op);
        return out;
    }

    static eng::SceneManager& manager() { return eng::SceneManager::get(); }

    testing_support::GameDriver driver;
    const std::vector<std::string> pauseThenResume = {"pauseMusic", "resumeMusic"};
};

TEST_F(LifecycleTest, BackgroundDuringPlayFreezesTheGameUntilForeground) {
    ASSERT_TRUE(app::applicationCreated());
    ASSERT_FALSE(manager().isPaused());
    double before = manager().gameTime();

    app::nativeOnPause();
    EXPECT_TRUE(manager().isPaused());
    EXPECT_TRUE(isPaused);
    driver.frames(30);
    EXPECT_EQ(manager().gameTime(), before);

    app::nativeOnResume();
    EXPECT_FALSE(manager().isPaused());
    EXPECT_FALSE(isPaused);
    driver.frames(1);
    EXPECT_GT(manager().gameTime(), before);
    EXPECT_EQ(musicCalls(), pauseThenResume);
}

TEST_F(LifecycleTest, BackgroundWhileThePlayerPausedLeavesThePauseToThePlayer) {
    manager().pause();  // the in-game pause menu is open

    app::nativeOnPause();
    EXPECT_TRUE(manager().isPaused());
    EXPECT_FALSE(isPaused);

    app::nativeOnResume();
    EXPECT_TRUE(manager().isPaused());
    EXPECT_FALSE(isPaused);
    EXPECT_EQ(musicCalls(), pauseThenResume);
}

// The host may report its pause twice before one resume: the game still comes back running.
TEST_F(LifecycleTest, SecondBackgroundBeforeForegroundKeepsTheResume) {
    app::nativeOnPause();
    app::nativeOnPause();
    EXPECT_TRUE(isPaused);
    app::nativeOnResume();
    EXPECT_FALSE(manager().isPaused());
    EXPECT_FALSE(isPaused);
}

// Nothing sounds in the background: every effect still playing (the title tune, a jingle) holds
// with the music and plays on with it, whether the player had paused the game or not.
TEST_F(LifecycleTest, BackgroundHoldsTheEffectsBesideTheMusic) {
    for (bool playerPaused : {false, true}) {
        SCOPED_TRACE(playerPaused ? "player paused" : "playing");
        if (playerPaused) manager().pause();
        driver.clearLogs();
        app::nativeOnPause();
        app::nativeOnResume();
        std::vector<std::string> sound;
        for (const auto& a : driver.audio()) sound.push_back(a.op);
        EXPECT_EQ(sound, (std::vector<std::string>{"pauseMusic", "pauseEffects", "resumeMusic",
                                                   "resumeEffects"}));
        manager().resume();
    }
}

// The render entry runs the game by the display's time, not by its calls: one second of frames is
// one second of play on every display, and the time spent in the background is not played through.
TEST_F(LifecycleTest, TheRenderEntryPlaysAtTheSameSpeedOnEveryDisplay) {
    using clock = std::chrono::steady_clock;
    for (int hz : {30, 60, 90, 120, 144}) {
        SCOPED_TRACE(std::to_string(hz) + " Hz");
        app::nativeOnResume();  // starts the frame clock afresh
        clock::time_point now{};
        app::nativeRenderAt(now);  // the first frame after a start runs one step
        const double before = manager().gameTime();
        int steps = 0;
        for (int frame = 1; frame <= hz; ++frame)
            steps +=
                app::nativeRenderAt(now + std::chrono::nanoseconds(1'000'000'000LL * frame / hz));
        EXPECT_EQ(steps, 60);
        EXPECT_NEAR(manager().gameTime() - before, 1.0, 1e-9);
    }

    // A stall runs a few steps at most; a spell in the background runs one step on return.
    clock::time_point now{};
    app::nativeOnResume();
    app::nativeRenderAt(now);
    EXPECT_EQ(app::nativeRenderAt(now + std::chrono::seconds(2)), eng::FrameClock::kMaxSteps);
    app::nativeOnPause();
    app::nativeOnResume();
    EXPECT_EQ(app::nativeRenderAt(now + std::chrono::seconds(600)), 1);
}

}  // namespace
