/*
 * Drives app::Launch from outside: tests build one from services(), run some frames or none, and
 * read the engine's singletons and the game's globals it has set up. Sounds and host calls end in
 * recorders that outlive the launch, so they can still be read once it is destroyed. Scope matters
 * throughout: the brace that ends a launch is itself the teardown under test, and a second launch
 * begins only after the first is gone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "app/GlobalsTable.h"
#include "app/Launch.h"
#include "campaign/GameEngine.h"
#include "campaign/GameGlobals.h"
#include "engine/Audio.h"
#include "engine/FileLocator.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "engine/Touch.h"
#include "platform/headless/AudioRecorder.h"

namespace {

// At file level because noteHostCall is a free function with no fixture to write to; SetUp empties
// it between tests.
std::vector<std::string> gHostCalls;
void noteHostCall(const char* method, const char*) {
    gHostCalls.push_back(method);
}

// Plays a sound and calls the host as it leaves the stage: both must still be watched then.
class LeavingLayer : public eng::Layer {
  public:
    // Leaves one entry in each recorder before the base class runs, so a service removed too early
    // shows as a missing entry.
    void onExit() override {
        eng::Audio::get().playEffect("leaving.m4a");
        BrowserLauncher::hideMoPub();
        eng::Layer::onExit();
    }
};

// Keeps the location of each touch as the game receives it, after the trip from design points to
// the surface and back.
class TouchLog : public eng::Layer {
  public:
    std::vector<eng::Point> began;
    bool touchBegan(eng::Touch* t) override {
        began.push_back(t->getLocation());
        return true;
    }
};

class LaunchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        gHostCalls.clear();
        // Process id and test name keep tests running side by side out of each other's settings.
        dir_ = std::filesystem::temp_directory_path() /
               ("launch-test-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload reports a failed removal instead of throwing from the teardown.
        std::filesystem::remove_all(dir_, ec);
    }
    app::LaunchServices services() {
        app::LaunchServices s;
        s.assetRoot = ASSETS_DIR;
        s.settingsFile = (dir_ / "settings.txt").string();
        // A pointer into the fixture, which outlives a launch local to the test body.
        s.audio = &audio_;
        s.hostCalls = &noteHostCall;
        return s;
    }
    std::filesystem::path dir_;
    headless::AudioRecorder audio_;
};

TEST_F(LaunchTest, InstallsTheRunsServicesAndStartsTheGameAtTheFirstFrame) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // launch reads it.
    std::ofstream(dir_ / "settings.txt") << "# coffeeshop settings v1\nint levelSave 3\n";
    app::Launch launch(services());
    EXPECT_EQ(eng::FileLocator::get().assetRoot(), ASSETS_DIR);
    EXPECT_EQ(eng::SettingsStore::get().getInteger("levelSave"), 3);
    EXPECT_EQ(eng::Audio::get().backend(), &audio_);
    EXPECT_NE(eng::SceneManager::get().view(), nullptr);
    EXPECT_EQ(eng::SceneManager::get().runningScene(), nullptr);
    launch.frame();
    eng::Scene* running = eng::SceneManager::get().runningScene();
    ASSERT_NE(running, nullptr);
    ASSERT_FALSE(running->getChildren().empty());
    EXPECT_STREQ(running->getChildren().front()->screenClass(), "SplashScreen");
}

TEST_F(LaunchTest, TakesDownTheScenesBeforeTheServicesAndLeavesNothingInstalled) {
    eng::EngineContext& before = eng::EngineContext::current();
    {
        app::LaunchServices s = services();
        s.startGame = false;
        app::Launch launch(s);
        EXPECT_NE(&eng::EngineContext::current(), &before);
        // Declared after the launch, so this reference goes first at the closing brace and the
        // layer's exit falls within the launch's own teardown.
        eng::Ref<eng::Scene> scene = eng::Scene::create();
        scene->addChild(eng::Ref<LeavingLayer>(new LeavingLayer()).get());
        eng::SceneManager::get().runWithScene(scene.get());
        launch.frame();
        // Drops sounds recorded so far, leaving the layer's farewell as the single event expected
        // below.
        audio_.clear();
    }
    ASSERT_EQ(audio_.events().size(), 1u);
    EXPECT_EQ(audio_.events()[0].name, "leaving.m4a");
    EXPECT_EQ(gHostCalls, std::vector<std::string>{"hideMoPub"});
    EXPECT_EQ(&eng::EngineContext::current(), &before);
    EXPECT_EQ(eng::Audio::get().backend(), nullptr);
    BrowserLauncher::hideMoPub();  // nobody watches any more
    EXPECT_EQ(gHostCalls.size(), 1u);
}

TEST_F(LaunchTest, TheSameSeedGivesTheSameDraws) {
    // lrand48 draws from one process-wide sequence, so equal results need each launch to seed it
    // again. The braced list evaluates left to right, which keeps the draws in order.
    auto firstDraws = [&](long seed) {
        app::LaunchServices s = services();
        s.seed = seed;
        s.startGame = false;
        app::Launch launch(s);
        return std::vector<long>{lrand48(), lrand48(), lrand48()};
    };
    EXPECT_EQ(firstDraws(12), firstDraws(12));
    EXPECT_NE(firstDraws(12), firstDraws(13));
}

// A launch after another in the same process starts a fresh game: the run the one before played
// leaves nothing behind, neither in the globals nor in the controller.
TEST_F(LaunchTest, StartsEveryGlobalAndTheControllerAfresh) {
    {
        app::LaunchServices s = services();
        s.startGame = false;
        app::Launch launch(s);
        eng::SceneManager::get().runWithScene(eng::Scene::create().get());
        GameEngine::sharedEngine()->start();
        launch.frames(120);
        // Proves the first run really got into the shop; otherwise the fresh values checked later
        // would show nothing.
        ASSERT_NE(GameEngine::sharedEngine()->shopScene, nullptr);
        ASSERT_GT(goalScore, 0);
        // Every other global off its start value too, as some run might leave it.
        for (const app::GameGlobal& global : app::gameGlobals())
            std::visit([](auto* value) { *value = std::remove_pointer_t<decltype(value)>(1); },
                       global.value);
        GameEngine::sharedEngine()->placeOrders[1][0] = 2;
        GameEngine::sharedEngine()->assembledOrder[0] = 2;
        GameEngine::sharedEngine()->placeTaken[2] = 1;
    }
    app::LaunchServices s = services();
    s.startGame = false;
    app::Launch launch(s);
    for (const app::GameGlobal& global : app::gameGlobals())
        std::visit(
            [&](auto* value) {
                // The expected start is the type's zero value, read before any frame of the second
                // launch can change it.
                EXPECT_EQ(*value, std::remove_pointer_t<decltype(value)>{}) << global.name;
            },
            global.value);
    const GameEngine& controller = *GameEngine::sharedEngine();
    EXPECT_EQ(controller.shopScene, nullptr);
    EXPECT_EQ(controller.placeOrders[1][0], 0);
    EXPECT_EQ(controller.assembledOrder[0], 0);
    EXPECT_EQ(controller.placeTaken[2], 0);
}

// Touches given in design points reach the game at those points whatever the surface, letterbox
// included.
TEST_F(LaunchTest, TouchesInDesignPointsArriveThereOnEverySurface) {
    struct Surface {
        int w, h;
    };
    // The design's own size, an exact double, then bars at the sides and bars above and below.
    // 1280x720 scales by 2.25 to 1080 wide, leaving 100 on each side; 800x800 scales by 1.667 to
    // about 533 high, leaving about 133 above and below.
    for (Surface surface :
         {Surface{480, 320}, Surface{960, 640}, Surface{1280, 720}, Surface{800, 800}}) {
        SCOPED_TRACE(std::to_string(surface.w) + "x" + std::to_string(surface.h));
        app::LaunchServices s = services();
        s.surfaceWidth = surface.w;
        s.surfaceHeight = surface.h;
        app::Launch launch(s);
        eng::Ref<TouchLog> log(new TouchLog());
        eng::TouchDispatcher::get().addTargetedDelegate(log.get(), -1000, true);
        const std::vector<eng::Point> points = {{0, 0}, {240, 160}, {479.5f, 319}, {12.25f, 300}};
        for (size_t i = 0; i < points.size(); ++i) {
            launch.touchBegan(int(i), points[i]);
            launch.touchEnded(int(i), points[i]);
        }
        // Stops here on a lost or repeated touch, since the loop below indexes both lists
        // together.
        ASSERT_EQ(log->began.size(), points.size());
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(log->began[i].x, points[i].x, 1e-3);
            EXPECT_NEAR(log->began[i].y, points[i].y, 1e-3);
        }
        // Design y runs upwards and surface y downwards, so (0, 320) is the picture's top-left
        // corner and lands at the bar widths.
        eng::Point corner = launch.designToSurface({0, 320});
        float scale = std::min(surface.w / 480.0f, surface.h / 320.0f);
        EXPECT_FLOAT_EQ(corner.x, (surface.w - 480 * scale) / 2);
        EXPECT_FLOAT_EQ(corner.y, (surface.h - 320 * scale) / 2);
        eng::TouchDispatcher::get().removeDelegate(log.get());
    }
}

}  // namespace
