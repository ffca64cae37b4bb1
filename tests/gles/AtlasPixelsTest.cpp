// The game's screens drawn from the atlas pages against the same screens drawn from every
// picture's own file: the same pixels, from far fewer textures and calls; every picture quad the
// game draws is found on a page (none falls back to its own file).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/Navigation.h"
#include "engine/ContentScale.h"
#include "engine/FileLocator.h"
#include "engine/Platform.h"
#include "engine/SceneManager.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "minigame/EGGameplayScene.h"
#include "minigame/EGGlobals.h"
#include "platform/gles/GlesRenderer.h"
#include "platform/gles/egl/EglContext.h"
#include "platform/text/FontMetrics.h"
#include "shop/HUDLayer.h"
#include "tests/support/GameDriver.h"
#include "tests/support/ShopScenario.h"

namespace glestest {
namespace {

constexpr int kW = 480, kH = 320;

// A turned quad's bounds in output pixels.
struct Bounds {
    float x0, y0, x1, y1;
};

struct Drawn {
    std::vector<unsigned char> pixels;
    std::vector<Bounds> turned;
    gles::FrameStats stats;
    int pictureQuads = 0;
    std::vector<std::string> offPage;  // pictures drawn from their own file
};

using Scenario = std::function<void(testing_support::GameDriver&)>;

class AtlasPixelsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(context_.create(kW * 2, kH * 2, error)) << error;
    }
    void TearDown() override {
        renderer_.reset();
        context_.destroy();
    }

    // The screen `scenario` builds in a fresh game at `scale`, drawn on a surface of `scale`
    // pixels per point by a fresh renderer, with or without the atlas.
    Drawn draw(int scale, const Scenario& scenario, bool atlas) {
        srand48(7);
        auto driver = std::make_unique<testing_support::GameDriver>();
        eng::setMetricsBackend(&metrics_);
        eng::FileLocator::get().setScaledImageRoot(SCALED_IMAGES_DIR);
        eng::TextureCache::get().setAtlasEnabled(atlas);
        EXPECT_TRUE(eng::setContentScale(scale));
        scenario(*driver);
        eng::SceneManager& manager = eng::SceneManager::get();
        manager.pause();
        manager.mainLoop();
        manager.resume();
        renderer_ = std::make_unique<gles::GlesRenderer>();
        Drawn d;
        const eng::DrawList& list = manager.drawList();
        for (const eng::DrawCommand& cmd : list.commands) {
            if (cmd.kind != eng::DrawCommand::Kind::Quad || !cmd.texture) continue;
            ++d.pictureQuads;
            if (cmd.corners[0].y != cmd.corners[1].y) {
                Bounds b{1e9f, 1e9f, -1e9f, -1e9f};
                for (const eng::Point& p : cmd.corners) {
                    b.x0 = std::min(b.x0, p.x * float(scale));
                    b.x1 = std::max(b.x1, p.x * float(scale));
                    // Rows top first: y down.
                    b.y0 = std::min(b.y0, (float(kH) - p.y) * float(scale));
                    b.y1 = std::max(b.y1, (float(kH) - p.y) * float(scale));
                }
                d.turned.push_back(b);
            }
            eng::Rect inSource;
            if (cmd.texture->drawnFrom(cmd.texRect, inSource) == cmd.texture)
                d.offPage.push_back(cmd.texture->file());
        }
        renderer_->draw(list, kW * scale, kH * scale);
        d.stats = renderer_->stats();
        d.pixels = gles::readPixels(kW * scale, kH * scale);
        renderer_.reset();
        eng::TextureCache::get().setAtlasEnabled(true);
        eng::setMetricsBackend(nullptr);
        return d;
    }

    text::FontMetrics metrics_;
    gles::EglContext context_;
    std::unique_ptr<gles::GlesRenderer> renderer_;
};

struct Case {
    const char* name;
    Scenario scenario;
};

void shopLevel(testing_support::GameDriver& driver) {
    ASSERT_NE(testing_support::startShopWithThreeCustomers(driver), nullptr);
    driver.advance(4);
}

const Case kCases[] = {
    {"title menu",
     [](testing_support::GameDriver& d) {
         // After the title's picture and buttons have come in.
         d.start(nav::makeScene(nav::ScreenId::MainMenu).get());
         d.advance(6);
     }},
    {"shop level, three customers", shopLevel},
    // The pause overlay: a colour layer over the level, and its labels.
    {"shop level paused",
     [](testing_support::GameDriver& d) {
         shopLevel(d);
         HUDLayer* hud = nullptr;
         for (eng::Node* n : d.allNodes())
             if (auto* h = dynamic_cast<HUDLayer*>(n)) hud = h;
         ASSERT_NE(hud, nullptr);
         hud->pause(nullptr);
         d.frames(2);
         ASSERT_NE(hud->getChildByTag(HUDLayer::kPauseOverlayTag), nullptr);
     }},
    {"play field",
     [](testing_support::GameDriver& d) {
         setNewEggRunValues();
         maxEggs = 3;
         d.start(EGGameplayScene::scene());
         d.advance(5);
     }},
    {"privacy page (boxed text)",
     [](testing_support::GameDriver& d) {
         d.start(nav::makeScene(nav::ScreenId::Privacy).get());
         d.advance(1);
     }},
    {"difficulty chooser",
     [](testing_support::GameDriver& d) {
         d.start(nav::makeScene(nav::ScreenId::DifficultySelect).get());
         d.advance(1);
     }},
};

TEST_F(AtlasPixelsTest, ScreensDrawTheSamePixelsFromThePages) {
    for (int scale : {1, 2}) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(scale) + "x");
            const Drawn own = draw(scale, c.scenario, false);
            const Drawn paged = draw(scale, c.scenario, true);
            ASSERT_EQ(own.pixels.size(), paged.pixels.size());
            ASSERT_GT(paged.pictureQuads, 0);
            // Identical, but under turned quads: there the rasteriser interpolates texture
            // coordinates of another size of texture, and linear filtering weighs the same texels
            // a little differently.
            long differing = 0, outsideTurned = 0;
            int worst = 0;
            const int width = kW * scale;
            for (size_t i = 0; i < own.pixels.size(); i += 4) {
                int most = 0;
                for (size_t k = 0; k < 4; ++k)
                    most =
                        std::max(most, std::abs(int(own.pixels[i + k]) - int(paged.pixels[i + k])));
                if (!most) continue;
                ++differing;
                worst = std::max(worst, most);
                const float x = float((i / 4) % size_t(width)) + 0.5f;
                const float y = float((i / 4) / size_t(width)) + 0.5f;
                bool underTurned = false;
                for (const Bounds& b : paged.turned)
                    underTurned = underTurned || (x >= b.x0 - 1 && x <= b.x1 + 1 && y >= b.y0 - 1 &&
                                                  y <= b.y1 + 1);
                outsideTurned += !underTurned;
            }
            std::printf(
                "%s at %dx: %d calls from %d textures with the atlas, %d calls from %d"
                " without (%d texts, %d colour quads); %ld pixels differ (%ld outside turned "
                "quads), by %d at most\n",
                c.name, scale, paged.stats.drawCalls, paged.stats.textures, own.stats.drawCalls,
                own.stats.textures, own.stats.texts, own.stats.solidQuads, differing, outsideTurned,
                worst);
            EXPECT_EQ(outsideTurned, 0);
            EXPECT_LE(worst, 2);
            EXPECT_TRUE(paged.offPage.empty())
                << paged.offPage.size() << " picture quads off the pages, the first of "
                << paged.offPage.front();
            EXPECT_EQ(own.offPage.size(), size_t(own.pictureQuads));
            EXPECT_LE(paged.stats.drawCalls, own.stats.drawCalls);
            EXPECT_EQ(paged.stats.skipped, 0);
        }
    }
}

}  // namespace
}  // namespace glestest
