// A whole session through the library's JNI entries inside the real VM, with the JVM's JNI checks
// on: launch, splash, title menu, a normal game, a level won, the results screen with its
// advertisement, the next level, back to the title menu, the more-games list and its links. The
// host must see its calls in order, and the checker must have nothing to say.
#include <string>
#include <vector>

#include "app/NativeEntries.h"
#include "campaign/GameGlobals.h"
#include "engine/FileLocator.h"
#include "engine/Menu.h"
#include "engine/SceneManager.h"
#include "tests/jni/JvmTest.h"

namespace jvmtest {
namespace {

// The surface of a 960 x 640 phone: two pixels per design point.
constexpr int kWidthPx = 960, kHeightPx = 640;

class SessionTest : public JvmTest {
  protected:
    void frames(int n) {
        for (int i = 0; i < n; ++i) harness().callRenderer("nativeRender", "()V");
    }
    // The host's touches are in surface pixels with the origin at the top left.
    void tap(eng::Point design) {
        const float x = design.x * 2, y = (320 - design.y) * 2;
        harness().callRenderer("nativeTouchesBegin", "(IFF)V", 0, x, y);
        frames(1);
        harness().callRenderer("nativeTouchesEnd", "(IFF)V", 0, x, y);
        frames(1);
    }
    static std::string screen() {
        eng::Scene* scene = eng::SceneManager::get().runningScene();
        if (!scene) return "";
        for (const auto& child : scene->getChildren())
            if (child->screenClass()) return child->screenClass();
        return "";
    }
    // The shown items of the running scene, depth first.
    static void collectItems(eng::Node* node, std::vector<eng::MenuItem*>& out) {
        if (auto* item = dynamic_cast<eng::MenuItem*>(node))
            if (item->isShown() && item->isEnabled()) out.push_back(item);
        for (const auto& child : node->getChildren()) collectItems(child.get(), out);
    }
    static std::vector<eng::MenuItem*> items() {
        std::vector<eng::MenuItem*> out;
        if (eng::Scene* scene = eng::SceneManager::get().runningScene()) collectItems(scene, out);
        return out;
    }
    static eng::Point centreOf(const eng::MenuItem* item) {
        const eng::Size s = item->getContentSize();
        return item->convertToWorldSpace({s.width / 2, s.height / 2});
    }
    // Taps the item whose image or text is `name` once it shows (within five seconds) and runs
    // the frame that changes the scene.
    void tapItem(const std::string& name) {
        for (int frame = 0; frame < 5 * 60; ++frame, frames(1)) {
            for (eng::MenuItem* item : items()) {
                if (item->imageFile() == name || item->text() == name) {
                    tap(centreOf(item));
                    frames(1);
                    return;
                }
            }
        }
        ADD_FAILURE() << "no item " << name << " on " << screen();
    }
    // Frames until the running screen is `wanted`, at most `seconds` of them.
    bool runUntilScreen(const std::string& wanted, double seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (screen() == wanted) return true;
            frames(1);
        }
        return screen() == wanted;
    }
};

TEST_F(SessionTest, AWholeSessionCallsTheHostInOrderWithoutAJniWarning) {
    eng::FileLocator::get().setAssetRoot(ASSETS_DIR);
    ASSERT_FALSE(app::applicationCreated()) << "this test must be the first of its process";
    harness().callRenderer("nativeInit", "(II)V", kWidthPx, kHeightPx);
    frames(1);
    EXPECT_EQ(screen(), "SplashScreen");

    // The splash hands over to the title menu.
    ASSERT_TRUE(runUntilScreen("MainMenu", 5));
    EXPECT_EQ(hostCalls(),
              (std::vector<HostCallSeen>{call("initializeGreystripe"), call("hideMoPub"),
                                         call("showInterstitial")}));

    // A normal game: the banner is centred and shown over the shop.
    tapItem("zu_menu_start.png");
    ASSERT_EQ(screen(), "DifficultySelect");
    tapItem("zu_menu_normal.png");
    ASSERT_EQ(screen(), "GameplayScene");
    EXPECT_EQ(hostCalls(), (std::vector<HostCallSeen>{call("centerMoPub"), call("showMoPub")}));
    EXPECT_EQ(currentLevel, 1);

    // The level is played a little, then won by the score; the results screen shows the first
    // advertisement of the rotation and moves on to level 2 by itself.
    frames(5 * 60);
    score = goalScore;
    ASSERT_TRUE(runUntilScreen("ResultsScreen", 2));
    EXPECT_EQ(hostCalls(), (std::vector<HostCallSeen>{call("callAdColony")}));
    ASSERT_TRUE(runUntilScreen("GameplayScene", 7));
    EXPECT_EQ(currentLevel, 2);
    frames(60);

    // Paused and quit to the title menu, which hides the banner.
    tapItem("button_pause.png");
    tapItem("SAVE & QUIT");
    ASSERT_EQ(screen(), "MainMenu");
    frames(1);

    // The more-games list opens each game's store page.
    tapItem("zu_menu_more.png");
    ASSERT_EQ(screen(), "MoreApps");
    std::vector<eng::MenuItem*> links;
    for (eng::MenuItem* item : items())
        if (item->text() != "Back") links.push_back(item);
    ASSERT_EQ(links.size(), 5u);
    for (eng::MenuItem* link : links) tap(centreOf(link));
    tapItem("Back");
    ASSERT_EQ(screen(), "MainMenu");
    frames(60);

    EXPECT_EQ(
        hostCalls(),
        (std::vector<HostCallSeen>{
            call("hideMoPub"), call("launchUrl", "market://details?id=com.lumostudio.bubblebakery"),
            call("launchUrl", "market://details?id=com.lumostudio.tacotower"),
            call("launchUrl", "market://details?id=com.lumostudio.sushispin"),
            call("launchUrl", "market://details?id=com.lumostudio.pizzapilot"),
            call("launchUrl", "market://details?id=com.lumostudio.jellyjump"), call("hideMoPub")}));
}

}  // namespace
}  // namespace jvmtest
