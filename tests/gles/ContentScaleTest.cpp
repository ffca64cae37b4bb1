// The game's screens at content scale 4 on a surface of four pixels per point, against the same
// screens at 1x: the frame's geometry in points is the same command for command, every picture's
// opaque part lands where 1x puts it (scaled, within one pixel), and the pictures are the 4x art,
// not 1x art magnified (whose edges blur over several pixels).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "campaign/GameEngine.h"
#include "engine/ContentScale.h"
#include "engine/FileLocator.h"
#include "engine/Image.h"
#include "engine/Platform.h"
#include "engine/SceneManager.h"
#include "engine/Sprite.h"
#include "minigame/EGGameplayScene.h"
#include "minigame/EGGlobals.h"
#include "platform/gles/GlesRenderer.h"
#include "platform/gles/egl/EglContext.h"
#include "platform/text/FontMetrics.h"
#include "shop/GameplayScene.h"
#include "tests/support/GameDriver.h"
#include "tests/support/ShopScenario.h"

namespace glestest {
namespace {

constexpr int kW = 480, kH = 320;

// A picture's opaque part on the output, in output pixels: [x0, x1) x [y0, y1); empty if x1 <= x0.
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// Coverage (0..1) of one picture drawn alone, found by drawing it over black and over white.
struct Coverage {
    int w = 0, h = 0;
    std::vector<float> alpha;
    float at(int x, int y) const { return alpha[size_t(y) * size_t(w) + size_t(x)]; }
};

class ContentScaleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(context_.create(kW * 4, kH * 4, error)) << error;
    }
    void TearDown() override {
        renderer_.reset();
        context_.destroy();
    }

    // Pixels of the edge band (coverage strictly between 0.1 and 0.9, changing to a neighbour)
    // per pixel of the outline
    // (covered pixels with an uncovered neighbour): about 1 for art drawn at the output's own
    // density, about the magnification for art magnified by linear filtering.
    struct Softness {
        long band = 0, outline = 0;
        double ratio() const { return outline ? double(band) / double(outline) : 0; }
    };
    // What a frame at one scale drew, kept after its game is gone: the commands (their texture
    // pointers no longer valid), and for each picture its texture's sizes and its opaque box.
    struct Picture {
        size_t command = 0;
        std::string file;
        int scale = 0, width = 0, pixelWidth = 0;
        Box box;
    };
    struct Frame {
        eng::DrawList list;
        std::vector<Picture> pictures;
        Softness own, magnified;  // at 4x: with its own art, and with 1x art in its place
    };

    // Builds a screen with `scenario` in a fresh game at `scale` and measures its frame on a
    // surface of `scale` pixels per point. The game goes before the next one is made.
    // Without `scaledArt` the build's 2x and 4x pictures are not found.
    Frame frameAt(int scale, const std::function<void(testing_support::GameDriver&)>& scenario,
                  bool scaledArt = true) {
        srand48(7);
        auto driver = std::make_unique<testing_support::GameDriver>();
        eng::setMetricsBackend(&metrics_);
        eng::FileLocator::get().setScaledImageRoot(scaledArt ? SCALED_IMAGES_DIR : "");
        EXPECT_TRUE(eng::setContentScale(scale));
        scenario(*driver);
        eng::SceneManager& manager = eng::SceneManager::get();
        manager.pause();
        manager.mainLoop();
        manager.resume();
        Frame frame;
        frame.list = manager.drawList();
        const eng::DrawList magnified = withOneXArt(frame.list);
        for (size_t i = 0; i < frame.list.commands.size(); ++i) {
            const eng::DrawCommand& cmd = frame.list.commands[i];
            if (cmd.kind != eng::DrawCommand::Kind::Quad || !cmd.texture) continue;
            const Coverage c = coverage(frame.list, i, scale * kW, scale * kH);
            frame.pictures.push_back({i, cmd.texture->file(), cmd.texture->scale(),
                                      cmd.texture->width(), cmd.texture->pixelWidth(),
                                      opaqueBox(c, scale)});
            if (scale == 1) continue;
            addSoftness(c, frame.own);
            addSoftness(coverage(magnified, i, scale * kW, scale * kH), frame.magnified);
        }
        for (eng::DrawCommand& cmd : frame.list.commands) cmd.texture = nullptr;
        oneX_.clear();
        eng::setMetricsBackend(nullptr);
        return frame;
    }

    // Coverage of command `index` of `list` drawn alone on a w x h output.
    Coverage coverage(const eng::DrawList& list, size_t index, int w, int h) {
        eng::DrawList alone;
        alone.commands.push_back(list.commands[index]);
        alone.commands.back().color.a = 255;
        renderer_->draw(alone, w, h);
        std::vector<unsigned char> overBlack = gles::readPixels(w, h);
        eng::DrawList onWhite;
        eng::DrawCommand white;
        white.kind = eng::DrawCommand::Kind::SolidQuad;
        white.corners[0] = {0, 0};
        white.corners[1] = {float(kW), 0};
        white.corners[2] = {float(kW), float(kH)};
        white.corners[3] = {0, float(kH)};
        white.color = {255, 255, 255, 255};
        onWhite.commands.push_back(white);
        onWhite.commands.push_back(alone.commands.back());
        renderer_->draw(onWhite, w, h);
        std::vector<unsigned char> overWhite = gles::readPixels(w, h);
        Coverage c{w, h, std::vector<float>(size_t(w) * size_t(h))};
        // Over black a picture shows a*colour, over white a*colour + (1 - a).
        for (size_t i = 0; i < c.alpha.size(); ++i) {
            int diff = 0;
            for (int k = 0; k < 3; ++k)
                diff += overWhite[i * 4 + size_t(k)] - overBlack[i * 4 + size_t(k)];
            c.alpha[i] = std::clamp(1.0f - float(diff) / (3 * 255.0f), 0.0f, 1.0f);
        }
        return c;
    }

    // The box of the pixels at least half covered, on a grid of `cell` x `cell` output pixels
    // averaged together (cell 4 brings a 4x output back to 1x pixels).
    static Box opaqueBox(const Coverage& c, int cell) {
        Box b{c.w, c.h, -1, -1};
        for (int y = 0; y + cell <= c.h; y += cell)
            for (int x = 0; x + cell <= c.w; x += cell) {
                float sum = 0;
                for (int j = 0; j < cell; ++j)
                    for (int i = 0; i < cell; ++i) sum += c.at(x + i, y + j);
                if (sum < 0.5f * float(cell * cell)) continue;
                b.x0 = std::min(b.x0, x / cell);
                b.y0 = std::min(b.y0, y / cell);
                b.x1 = std::max(b.x1, x / cell + 1);
                b.y1 = std::max(b.y1, y / cell + 1);
            }
        return b.x1 < 0 ? Box{} : b;
    }

    static void addSoftness(const Coverage& c, Softness& s) {
        for (int y = 1; y + 1 < c.h; ++y)
            for (int x = 1; x + 1 < c.w; ++x) {
                const float a = c.at(x, y);
                // Part of an edge: partly covered and not inside a flat translucent area.
                const float step =
                    std::max({std::abs(a - c.at(x - 1, y)), std::abs(a - c.at(x + 1, y)),
                              std::abs(a - c.at(x, y - 1)), std::abs(a - c.at(x, y + 1))});
                if (a > 0.1f && a < 0.9f && step > 0.03f) ++s.band;
                if (a >= 0.5f && (c.at(x - 1, y) < 0.5f || c.at(x + 1, y) < 0.5f ||
                                  c.at(x, y - 1) < 0.5f || c.at(x, y + 1) < 0.5f))
                    ++s.outline;
            }
    }

    // The same list with every texture replaced by the 1x picture of the same file.
    eng::DrawList withOneXArt(const eng::DrawList& list) {
        eng::DrawList out = list;
        for (eng::DrawCommand& cmd : out.commands) {
            if (!cmd.texture) continue;
            auto& slot = oneX_[cmd.texture->file()];
            if (!slot) {
                auto found = eng::FileLocator::get().locateImage(cmd.texture->file(), 1);
                if (!found) continue;
                slot = eng::makeRef<eng::Texture>(cmd.texture->file(), found->path,
                                                  cmd.texture->width(), cmd.texture->height(), 1);
            }
            cmd.texture = slot.get();
        }
        return out;
    }

    // Whether the frame on the 4x surface keeps the layout of 1x with 4x art: the same commands
    // in points, each picture's opaque part in place, and its edges crisp where 1x art on the same
    // surface would blur them. Every fault found is listed.
    static ::testing::AssertionResult keepsTheLayoutOf1x(const Frame& one, const Frame& four) {
        std::vector<std::string> faults;
        auto fault = [&](const std::string& what) {
            if (faults.size() < 20) faults.push_back(what);
        };
        if (one.list.commands.size() != four.list.commands.size() ||
            one.pictures.size() != four.pictures.size())
            return ::testing::AssertionFailure() << "the frames draw different commands";
        auto sameGeometry = [](const eng::DrawCommand& a, const eng::DrawCommand& b) {
            for (int k = 0; k < 4; ++k)
                if (a.corners[k].x != b.corners[k].x || a.corners[k].y != b.corners[k].y)
                    return false;
            return a.kind == b.kind && a.texRect.origin.x == b.texRect.origin.x &&
                   a.texRect.origin.y == b.texRect.origin.y &&
                   a.texRect.size.width == b.texRect.size.width &&
                   a.texRect.size.height == b.texRect.size.height;
        };
        for (size_t i = 0; i < one.list.commands.size(); ++i)
            if (!sameGeometry(one.list.commands[i], four.list.commands[i]))
                fault("command " + std::to_string(i) + " lies elsewhere in points");
        int compared = 0;
        for (size_t k = 0; k < one.pictures.size(); ++k) {
            const Picture& a = one.pictures[k];
            const Picture& b = four.pictures[k];
            const std::string what = b.file + " (command " + std::to_string(b.command) + ")";
            if (b.scale != 4)
                fault(what + " is drawn from its " + std::to_string(b.scale) + "x picture");
            if (a.width != b.width || b.pixelWidth != b.scale * a.pixelWidth)
                fault(what + " has another size in points");
            if (a.box.empty() != b.box.empty()) fault(what + " shows at one scale only");
            if (a.box.empty() || b.box.empty()) continue;
            ++compared;
            const int off =
                std::max({std::abs(a.box.x0 - b.box.x0), std::abs(a.box.x1 - b.box.x1),
                          std::abs(a.box.y0 - b.box.y0), std::abs(a.box.y1 - b.box.y1)});
            if (off > 1)
                fault(what + ": its edges lie " + std::to_string(off) +
                      " pixels from where 1x puts them");
        }
        if (compared < 8) fault("only " + std::to_string(compared) + " pictures to compare");
        // 4x art has edges about one output pixel wide; 1x art on the 4x surface blurs each edge
        // over about four.
        std::printf("%d pictures; edge band per outline pixel: %.2f as drawn, %.2f with 1x art\n",
                    compared, four.own.ratio(), four.magnified.ratio());
        if (2 * four.own.ratio() > four.magnified.ratio())
            fault("its edges are as soft as magnified 1x art's (edge band per outline pixel " +
                  std::to_string(four.own.ratio()) + ", 1x art " +
                  std::to_string(four.magnified.ratio()) + ")");
        if (faults.empty()) return ::testing::AssertionSuccess();
        ::testing::AssertionResult r = ::testing::AssertionFailure();
        for (const std::string& f : faults) r << "\n  " << f;
        return r;
    }

    static void shopLevel(testing_support::GameDriver& driver) {
        ASSERT_NE(testing_support::startShopWithThreeCustomers(driver), nullptr);
        driver.advance(4);
    }

    text::FontMetrics metrics_;
    gles::EglContext context_;
    std::unique_ptr<gles::GlesRenderer> renderer_ = std::make_unique<gles::GlesRenderer>();
    std::map<std::string, eng::Ref<eng::Texture>> oneX_;
};

TEST_F(ContentScaleTest, AShopLevelKeepsItsLayoutAt4x) {
    EXPECT_TRUE(keepsTheLayoutOf1x(frameAt(1, shopLevel), frameAt(4, shopLevel)));
}

TEST_F(ContentScaleTest, ThePlayFieldKeepsItsLayoutAt4x) {
    auto field = [](testing_support::GameDriver& driver) {
        setNewEggRunValues();
        maxEggs = 3;
        driver.start(EGGameplayScene::scene());
        driver.advance(5);
    };
    EXPECT_TRUE(keepsTheLayoutOf1x(frameAt(1, field), frameAt(4, field)));
}

// Without its 4x pictures the game still draws the 4x surface, magnifying 1x art: the check sees
// it in the pixels, not only in the textures' scale.
TEST_F(ContentScaleTest, OneXArtOnTheFourXSurfaceFailsTheCheck) {
    const Frame one = frameAt(1, shopLevel);
    const Frame magnified = frameAt(4, shopLevel, false);
    const ::testing::AssertionResult verdict = keepsTheLayoutOf1x(one, magnified);
    EXPECT_FALSE(verdict);
    const std::string message = verdict.message();
    EXPECT_NE(message.find("as soft as magnified 1x art"), std::string::npos) << message;
    EXPECT_NE(message.find("is drawn from its 1x picture"), std::string::npos) << message;
    EXPECT_EQ(message.find("edges lie"), std::string::npos) << message;
}

TEST(ContentScalePick, SmallestScaleAtLeastThePixelsPerPoint) {
    struct Case {
        int w, h, scale;
    } cases[] = {
        {480, 320, 1}, {479, 200, 1},  {481, 321, 2},   {960, 640, 2},   {961, 640, 2},
        {961, 641, 4}, {1440, 960, 4}, {2400, 1080, 4}, {1920, 1280, 4}, {9600, 6400, 4},
        {0, 320, 1},   {-5, -5, 1},    {1000, 320, 1},  {2400, 641, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eng::pickContentScale(c.w, c.h), c.scale) << c.w << " x " << c.h;
    EXPECT_EQ(eng::pickContentScale(1.0f), 1);
    EXPECT_EQ(eng::pickContentScale(1.01f), 2);
    EXPECT_EQ(eng::pickContentScale(3.375f), 4);
    EXPECT_EQ(eng::pickContentScale(12.0f), 4);
    EXPECT_EQ(eng::pickContentScale(0.0f), 1);
}

}  // namespace
}  // namespace glestest
