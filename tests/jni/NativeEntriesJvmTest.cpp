// The library's entries as the host's Java side reaches them: loaded by System.load, the renderer
// natives bound by their JNI names and called through the VM.
#include <climits>
#include <string>
#include <vector>

#include "app/NativeEntries.h"
#include "bridge/JavaNames.h"
#include "common/Navigation.h"
#include "common/SharedFlags.h"
#include "engine/Application.h"
#include "engine/FileLocator.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"
#include "engine/View.h"
#include "tests/jni/JvmTest.h"

extern "C" jint JNI_OnLoad(JavaVM* vm, void* reserved);

namespace jvmtest {
namespace {

using RendererTest = JvmTest;

constexpr int kWidthPx = 960, kHeightPx = 640;

void initRendererOnce() {
    if (!app::applicationCreated())
        JavaVmHarness::get().callRenderer("nativeInit", "(II)V", kWidthPx, kHeightPx);
}

// Runs first in its process: the first native init is the one that creates the application.
TEST_F(RendererTest, SecondInitReloadsTexturesAndCreatesNoSecondApplication) {
    eng::FileLocator::get().setAssetRoot(ASSETS_DIR);
    ASSERT_FALSE(app::applicationCreated());
    harness().callRenderer("nativeInit", "(II)V", kWidthPx, kHeightPx);
    ASSERT_TRUE(app::applicationCreated());
    eng::Application* first = eng::Application::shared();
    ASSERT_NE(first, nullptr);
    eng::SceneManager& manager = eng::SceneManager::get();
    EXPECT_EQ(manager.view(), &eng::View::shared());
    EXPECT_EQ(eng::View::shared().frameSize().width, kWidthPx);
    EXPECT_EQ(eng::View::shared().frameSize().height, kHeightPx);
    EXPECT_EQ(eng::View::shared().designResolution().width, 480);
    EXPECT_EQ(eng::View::shared().designResolution().height, 320);
    EXPECT_DOUBLE_EQ(manager.animationInterval(), 1.0 / 60);

    harness().callRenderer("nativeRender", "()V");
    harness().callRenderer("nativeRender", "()V");
    eng::Scene* running = manager.runningScene();
    ASSERT_NE(running, nullptr);
    eng::Ref<eng::Texture> texture = eng::TextureCache::get().addImage("Coffee.png");
    ASSERT_TRUE(texture);
    unsigned generation = texture->generation();
    int resets = manager.glDefaultsResets();

    // The surface is re-created (the app came back from another activity) at another size.
    harness().callRenderer("nativeInit", "(II)V", 1280, 720);
    EXPECT_EQ(eng::Application::shared(), first);
    EXPECT_EQ(manager.glDefaultsResets(), resets + 1);
    EXPECT_GT(texture->generation(), generation);
    EXPECT_FALSE(manager.hasPendingSceneChange());
    harness().callRenderer("nativeRender", "()V");
    EXPECT_EQ(manager.runningScene(), running);
    // Touches are mapped with the new size: 1280 x 720 letterboxes the game at 2.25 x 320 = 720
    // pixels high and 1080 wide, 100 pixels in from either side.
    EXPECT_EQ(eng::View::shared().pixelsToDesign({640, 360}), eng::Point(240, 160));
    EXPECT_EQ(eng::View::shared().pixelsToDesign({100, 720}), eng::Point(0, 0));
    EXPECT_EQ(eng::View::shared().pixelsToDesign({1180, 0}), eng::Point(480, 320));
    // A surface of no size keeps the last mapping; the first size comes back for the tests after.
    harness().callRenderer("nativeInit", "(II)V", 0, -5);
    EXPECT_EQ(eng::View::shared().pixelsToDesign({640, 360}), eng::Point(240, 160));
    harness().callRenderer("nativeInit", "(II)V", kWidthPx, kHeightPx);
    EXPECT_EQ(eng::View::shared().pixelsToDesign({480, 320}), eng::Point(240, 160));
    EXPECT_EQ(manager.runningScene(), running);
}

// The splash hands over to the main menu, whose host calls are made from inside a render frame
// that the VM is running: nested JNI, with the checker watching.
TEST_F(RendererTest, StartUpCallsTheHostFromInsideTheRenderFrame) {
    eng::FileLocator::get().setAssetRoot(ASSETS_DIR);
    initRendererOnce();
    for (int frame = 0; frame < 120; ++frame) harness().callRenderer("nativeRender", "()V");
    EXPECT_EQ(hostCalls(),
              (std::vector<HostCallSeen>{call("initializeGreystripe"), call("hideMoPub"),
                                         call("showInterstitial")}));
}

// The host's safe insets (a display cutout's strips) reach the view through the native: the game
// area moves out of them, and touches are mapped with it.
TEST_F(RendererTest, SafeInsetsFromTheHostKeepTheGameOutOfTheCutout) {
    eng::FileLocator::get().setAssetRoot(ASSETS_DIR);
    initRendererOnce();
    // 960 x 640 less a 240-pixel cutout on the left: 720 x 640 holds the game at 1.5 x, 720 x 480,
    // 80 pixels down from the top.
    harness().callRenderer("nativeSetSafeInsets", "(IIII)V", 240, 0, 0, 0);
    EXPECT_EQ(eng::View::shared().pixelsToDesign({240, 560}), eng::Point(0, 0));
    EXPECT_EQ(eng::View::shared().pixelsToDesign({960, 80}), eng::Point(480, 320));
    harness().callRenderer("nativeRender", "()V");
    harness().callRenderer("nativeSetSafeInsets", "(IIII)V", 0, 0, 0, 0);
    EXPECT_EQ(eng::View::shared().pixelsToDesign({480, 320}), eng::Point(240, 160));
}

class TouchRecorder : public eng::Layer {
  public:
    std::vector<std::string> seen;
    bool touchBegan(eng::Touch* t) override {
        note("began", t);
        return true;
    }
    void touchMoved(eng::Touch* t) override { note("moved", t); }
    void touchEnded(eng::Touch* t) override { note("ended", t); }
    void touchCancelled(eng::Touch* t) override { note("cancelled", t); }

  private:
    void note(const char* what, eng::Touch* t) {
        eng::Point p = t->getLocation();
        seen.push_back(std::string(what) + " " + std::to_string(t->getId()) + " " +
                       std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    }
};

TEST_F(RendererTest, TouchesArriveInDesignPoints) {
    initRendererOnce();
    eng::Ref<TouchRecorder> recorder(new TouchRecorder());
    eng::TouchDispatcher::get().addTargetedDelegate(recorder.get(), INT_MIN, true);
    // Surface pixels have their origin at the top left, design points at the bottom left.
    harness().callRenderer("nativeTouchesBegin", "(IFF)V", 3, 0.0f, 0.0f);
    harness().callRenderer("nativeTouchesMove", "(IFF)V", 3, 480.0f, 320.0f);
    harness().callRenderer("nativeTouchesEnd", "(IFF)V", 3, 960.0f, 640.0f);
    harness().callRenderer("nativeTouchesBegin", "(IFF)V", 4, 240.0f, 480.0f);
    harness().callRenderer("nativeTouchesCancel", "(IFF)V", 4, 240.0f, 480.0f);
    eng::TouchDispatcher::get().removeDelegate(recorder.get());
    std::vector<std::string> expected = {"began 3 0,320", "moved 3 240,160", "ended 3 480,0",
                                         "began 4 120,80", "cancelled 4 120,80"};
    EXPECT_EQ(recorder->seen, expected);
}

TEST_F(RendererTest, HostPauseAndResumeReachTheApplication) {
    initRendererOnce();
    harness().callRenderer("nativeOnPause", "()V");
    EXPECT_TRUE(eng::SceneManager::get().isPaused());
    EXPECT_TRUE(isPaused);
    harness().callRenderer("nativeOnResume", "()V");
    EXPECT_FALSE(eng::SceneManager::get().isPaused());
    EXPECT_FALSE(isPaused);
}

// The player's Back through the VM: the about menu uses it (its Back leads to the title menu),
// the title menu leaves it to the host.
TEST_F(RendererTest, BackSaysWhetherTheGameUsedIt) {
    initRendererOnce();
    eng::SceneManager& manager = eng::SceneManager::get();
    auto onStage = [&] {
        for (const auto& child : manager.runningScene()->getChildren())
            if (child->screenClass()) return std::string(child->screenClass());
        return std::string();
    };
    nav::replace(nav::ScreenId::About);
    app::nativeRender();
    ASSERT_EQ(onStage(), "About");
    EXPECT_TRUE(harness().callRendererBoolean("nativeOnBack", "()Z"));
    app::nativeRender();
    ASSERT_EQ(onStage(), "MainMenu");
    EXPECT_FALSE(harness().callRendererBoolean("nativeOnBack", "()Z"));
    app::nativeRender();
    EXPECT_EQ(onStage(), "MainMenu");
}

TEST_F(JvmTest, LoadKeepsTheVmAndAnswersJni14) {
    EXPECT_EQ(bridge::javaVM(), harness().vm());  // kept by the VM's own JNI_OnLoad call
    EXPECT_EQ(JNI_OnLoad(harness().vm(), nullptr), 0x00010004);
    EXPECT_EQ(bridge::javaVM(), harness().vm());
}

}  // namespace
}  // namespace jvmtest
