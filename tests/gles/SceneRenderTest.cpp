// The game's own screens drawn by the renderer in an EGL context and checked in pixels against the
// scene graph of the same frame: every picture that is not covered shows its own image's colours
// where its node is, and every label draws ink inside its box and nowhere else. The title menu, a
// shop level with three customers and then its pause overlay, and the play field with cupcakes on
// its belts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "campaign/GameEngine.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/SceneManager.h"
#include "frontend/MainMenu.h"
#include "minigame/EGGameplayScene.h"
#include "minigame/EGGlobals.h"
#include "platform/gles/GlesRenderer.h"
#include "platform/gles/egl/EglContext.h"
#include "platform/text/FontMetrics.h"
#include "shop/GameplayScene.h"
#include "tests/gles/ScenePixels.h"
#include "tests/support/GameDriver.h"
#include "tests/support/ShopScenario.h"

namespace glestest {
namespace {

class SceneRenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        srand48(7);
        // The driver reset the engine: measure labels with the fonts that draw them.
        eng::setMetricsBackend(&metrics_);
        std::string error;
        ASSERT_TRUE(context_.create(480, 320, error)) << error;
    }
    void TearDown() override {
        renderer_.reset();
        context_.destroy();
        eng::setMetricsBackend(nullptr);
    }

    // Draws the current frame's list and returns its pixels.
    eng::DecodedImage draw() {
        eng::SceneManager& manager = eng::SceneManager::get();
        // The draw list of the frame as it stands now, without stepping the game.
        manager.pause();
        manager.mainLoop();
        manager.resume();
        renderer_->draw(manager.drawList(), 480, 320);
        return {480, 320, context_.readPixels()};
    }

    // Every uncovered picture where its node is, every label's ink inside its box only.
    void expectTheFrameInPlace(const std::set<std::string>& mustShow, int leastLabels) {
        eng::SceneManager& manager = eng::SceneManager::get();
        const bool wasPaused = manager.isPaused();
        eng::DecodedImage shot = draw();
        if (const char* keep = std::getenv("SCENE_SHOT"))
            eng::writePng(keep + std::string("-") +
                              ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                              ".png",
                          480, 320, shot.rgba.data());
        ScenePixels pixels(shot, manager.runningScene());
        std::set<std::string> shown;
        int pictures = 0;
        for (int i = 0; i < pixels.nodeCount(); ++i) {
            const DrawnNode& n = pixels.node(i);
            if (n.image.empty() || n.type == "DigitLabel") continue;
            Match m = pixels.check(i);
            if (m.samples < 12) continue;  // too little of it is visible to tell
            ++pictures;
            EXPECT_GE(m.share(), 0.9)
                << n.image << " at (" << n.cx << ", " << n.cy << "): " << m.matches << " of "
                << m.samples << " sample points show the image's colours";
            if (m.share() >= 0.9) shown.insert(n.image);
        }
        EXPECT_GE(pictures, 3) << "too few pictures to check";
        for (const std::string& image : mustShow)
            EXPECT_TRUE(shown.count(image)) << image << " does not show where its node is";
        expectLabelsInPlace(pixels, shot, leastLabels);
        if (wasPaused) manager.pause();
    }

    // Each label that nothing covers: drawn again without it, the frame differs inside its box
    // (it drew ink there) and nowhere outside a pixel's margin around it.
    void expectLabelsInPlace(ScenePixels& pixels, const eng::DecodedImage& shot, int least) {
        std::vector<eng::Node*> all;
        testing_support::GameDriver::collect(eng::SceneManager::get().runningScene(), all);
        int checked = 0;
        for (eng::Node* node : all) {
            // Labels and text menu items.
            auto* label = node;
            std::string text;
            if (auto* ttf = dynamic_cast<eng::LabelTTF*>(node)) text = ttf->getString();
            if (auto* item = dynamic_cast<eng::MenuItemFont*>(node)) text = item->text();
            if (text.empty() || !label->isShown()) continue;
            const eng::Rect box = label->boundingBox();
            const eng::Point world = testing_support::GameDriver::worldCentre(label);
            if (world.x < 0 || world.x > 480 || world.y < 0 || world.y > 320) continue;
            int index = -1;
            for (int i = 0; i < pixels.nodeCount(); ++i)
                if (pixels.node(i).type == "Label" &&
                    std::abs(pixels.node(i).cx - world.x) < 0.5f &&
                    std::abs(pixels.node(i).cy - world.y) < 0.5f)
                    index = i;
            if (index < 0 || pixels.coveredLater(index, world.x, world.y)) continue;
            const eng::Point corner = label->getParent()->convertToWorldSpace(box.origin);
            const eng::Point far =
                label->getParent()->convertToWorldSpace({box.maxX(), box.maxY()});
            label->setVisible(false);
            eng::DecodedImage without = draw();
            label->setVisible(true);
            int inside = 0, outside = 0;
            for (int y = 0; y < 320; ++y)
                for (int x = 0; x < 480; ++x) {
                    const Rgba a = pixelAt(shot.rgba, 480, x, y);
                    const Rgba b = pixelAt(without.rgba, 480, x, y);
                    if (near(a, b, 2)) continue;
                    const float dx = float(x) + 0.5f, dy = 320 - (float(y) + 0.5f);
                    const bool in = dx >= std::min(corner.x, far.x) - 1.5f &&
                                    dx <= std::max(corner.x, far.x) + 1.5f &&
                                    dy >= std::min(corner.y, far.y) - 1.5f &&
                                    dy <= std::max(corner.y, far.y) + 1.5f;
                    ++(in ? inside : outside);
                }
            ++checked;
            EXPECT_GT(inside, 10) << "label \"" << text << "\" draws no ink";
            EXPECT_EQ(outside, 0) << "label \"" << text << "\" draws outside its box";
        }
        EXPECT_GE(checked, least) << "too few labels to check";
    }

    testing_support::GameDriver driver;
    text::FontMetrics metrics_;
    gles::EglContext context_;
    std::unique_ptr<gles::GlesRenderer> renderer_ = std::make_unique<gles::GlesRenderer>();
};

TEST_F(SceneRenderTest, TheTitleMenu) {
    driver.start(MainMenu::scene());
    driver.advance(4.5);
    ASSERT_EQ(driver.screenClass(), "MainMenu");
    expectTheFrameInPlace({"zu_menu_bg.png", "zu_menu_start.png", "zu_menu_about.png"}, 0);
}

TEST_F(SceneRenderTest, AShopLevelWithThreeCustomersAndThenItsPauseOverlay) {
    GameplayScene* shop = testing_support::startShopWithThreeCustomers(driver);
    ASSERT_NE(shop, nullptr);
    for (int i = 0; i < 6 * 60 && !(shop->waiting[0] && shop->waiting[1] && shop->waiting[2]); ++i)
        driver.frames(1);
    ASSERT_EQ(shop->customersOnScreen, 3);
    ASSERT_TRUE(shop->waiting[0] && shop->waiting[1] && shop->waiting[2]);
    expectTheFrameInPlace({"zu_bg_shop1.png", "ob_counter.png", "cups_stack.png"}, 1);

    driver.tap(250, 305);  // the pause button
    driver.frames(1);
    ASSERT_TRUE(eng::SceneManager::get().isPaused());
    expectTheFrameInPlace({"zu_bg_shop1.png", "ob_counter.png"}, 2);
}

TEST_F(SceneRenderTest, ThePlayFieldWithCupcakesOnItsBelts) {
    setNewEggRunValues();
    maxEggs = 3;  // as from level three on
    driver.start(EGGameplayScene::scene());
    auto field = [&] { return driver.screenAs<EGGameplayScene>(); };
    ASSERT_NE(field(), nullptr);
    for (int i = 0; i < 10 * 60 && field() && field()->fallingEggs.size() < 2; ++i)
        driver.frames(1);
    ASSERT_NE(field(), nullptr);
    ASSERT_GE(field()->fallingEggs.size(), 2u);
    expectTheFrameInPlace({}, 0);
}

}  // namespace
}  // namespace glestest
