// The real text screens drawn with the real assets (where the privacy text's ink lies, how readable
// the instructions' "Back" is on each page), and pictures of the pack that must agree.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/FileLocator.h"
#include "engine/Image.h"
#include "engine/Menu.h"
#include "engine/SceneManager.h"
#include "frontend/HowToPlay.h"
#include "frontend/Privacy.h"
#include "tests/gles/GlesFixture.h"

namespace glestest {
namespace {

// WCAG relative luminance of an sRGB colour, and the contrast ratio of two colours.
double luminance(Rgba c) {
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
double contrast(Rgba a, Rgba b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class ScreensPixelsTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        eng::FileLocator::get().setAssetRoot(ASSETS_DIR);
    }
    // The picture of the output surface, pixel by pixel.
    std::vector<Rgba> picture() const {
        std::vector<Rgba> pixels;
        for (int y = 0; y < context_.height(); ++y)
            for (int x = 0; x < context_.width(); ++x) pixels.push_back(at(x, y));
        return pixels;
    }
    // Puts the screen on stage in a scene of its own.
    void stage(eng::Node* screen) {
        eng::Ref<eng::Scene> scene = eng::Scene::create();
        scene->addChild(screen);
        eng::SceneManager::get().runWithScene(scene.get());
        eng::SceneManager::get().mainLoop();
    }
    // One frame of the running scene, drawn.
    void renderFrame() {
        eng::SceneManager::get().mainLoop();
        render(eng::SceneManager::get().drawList());
    }
};

TEST_F(ScreensPixelsTest, PrivacyTextStaysBetweenTheArrowsAndFitsItsBox) {
    eng::Ref<Privacy> privacy = Privacy::create();
    ASSERT_NE(privacy, nullptr);
    eng::LabelTTF* label = privacy->pageLabel;
    const eng::Size box = label->box();
    for (int page = 1; page <= Privacy::kPageCount; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        label->setString(privacy->pageTexts[size_t(page - 1)]);
        ASSERT_FALSE(label->getString().empty());
        // The text alone: every lit pixel is ink.
        render(label);
        int left = context_.width(), right = -1, ink = 0;
        for (int y = 0; y < context_.height(); ++y)
            for (int x = 0; x < context_.width(); ++x)
                if (Rgba c = at(x, y); c.r + c.g + c.b > 150) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    ++ink;
                }
        ASSERT_GT(ink, 1000);
        // The arrows are 40 points wide, centred at x 30 and 450.
        EXPECT_GE(left, 50);
        EXPECT_LT(right, 430);
        // Wrapped at the box's width, the whole page fits the box's height: nothing is cut off.
        const gles::RenderedText text =
            renderer_->texts().render(label->fontName(), int(label->fontSize()), label->getString(),
                                      int(box.width), label->alignment());
        EXPECT_LE(text.width, box.width);
        EXPECT_LE(text.height, box.height);
    }
}

// The white "Back" must read at 4.5:1 at least against what lies under each of its pixels.
TEST_F(ScreensPixelsTest, InstructionsBackIsReadableOnEveryPage) {
    eng::Ref<HowToPlay> howTo = HowToPlay::create();
    ASSERT_NE(howTo, nullptr);
    eng::Menu* back = nullptr;
    for (const eng::Ref<eng::Node>& child : howTo->getChildren())
        if (auto* menu = dynamic_cast<eng::Menu*>(child.get()))
            for (const eng::Ref<eng::Node>& item : menu->getChildren())
                if (auto* font = dynamic_cast<eng::MenuItemFont*>(item.get());
                    font && font->text() == "Back")
                    back = menu;
    ASSERT_NE(back, nullptr);
    const eng::Color3 colour =
        dynamic_cast<eng::MenuItemFont*>(back->getChildren()[0].get())->label()->getColor();
    const Rgba text{colour.r, colour.g, colour.b, 255};
    stage(howTo.get());
    for (int page = 1; page <= HowToPlay::kPageCount; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        if (page > 1) howTo->nextPage(nullptr);
        back->setVisible(false);
        renderFrame();
        const std::vector<Rgba> under = picture();
        back->setVisible(true);
        renderFrame();
        const std::vector<Rgba> shown = picture();
        std::vector<double> ratios;
        for (size_t i = 0; i < shown.size(); ++i)
            if (!near(shown[i], under[i], 24)) ratios.push_back(contrast(text, under[i]));
        ASSERT_GT(ratios.size(), 100u);
        std::sort(ratios.begin(), ratios.end());
        // A thin line of the picture may cross a letter; nineteen of twenty ink pixels must stand
        // on a readable ground.
        const double low = ratios[ratios.size() / 20];
        EXPECT_GE(low, 4.5) << ratios.size() << " pixels of ink, the worst at " << ratios.front()
                            << ":1, the median at " << ratios[ratios.size() / 2] << ":1";
        RecordProperty("back_contrast_page" + std::to_string(page), std::to_string(low));
    }
}

// An image of the asset pack, read as RGBA pixels.
struct Picture {
    explicit Picture(const std::string& file) {
        std::ifstream in(std::string(ASSETS_DIR) + "/images/" + file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        if (auto decoded = eng::decodePng(bytes)) image = std::move(*decoded);
    }
    bool loaded() const { return image.width > 0; }
    Rgba at(int x, int y) const { return pixelAt(image.rgba, image.width, x, y); }
    // Mean colour of the opaque pixels in [x0, x1) x [y0, y1) (y down).
    Rgba meanOpaque(int x0, int y0, int x1, int y1) const {
        long r = 0, g = 0, b = 0, n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (Rgba c = at(x, y); c.a > 200) {
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    ++n;
                }
        if (n == 0) return {};
        return {int(r / n), int(g / n), int(b / n), 255};
    }
    eng::DecodedImage image;
};

// One order item looks the same wherever it stands: the cupcakes on both shelf stations are the
// cupcake that the orders and the counter show.
TEST(ContentPictures, CupcakeShelvesShowTheCupcakeOfTheOrders) {
    Picture sheet("Coffee.png");
    ASSERT_TRUE(sheet.loaded());
    // The cupcake's rectangle on the sheet.
    const Rgba ordered = sheet.meanOpaque(121, 249, 121 + 119, 249 + 102);
    for (const char* shelf : {"zu_shelf_cupcake.png", "zu_shelf_top.png"}) {
        SCOPED_TRACE(shelf);
        Picture station(shelf);
        ASSERT_TRUE(station.loaded());
        // The pastries stand above the shelf's board (or plate) in the bottom rows.
        const Rgba shown = station.meanOpaque(0, 0, station.image.width, 27);
        EXPECT_TRUE(near(shown, ordered, 20))
            << describe(shown) << " on the shelf, " << describe(ordered) << " in the orders";
    }
}

// The digit cells are 20 pixels wide; a number must read as one: between any two digits side by
// side, at most a few blank columns (a "10" that shows a wide gap reads "1 0").
TEST(ContentPictures, DigitsStandCloseTogetherInEveryPair) {
    Picture digits("numbers.png");
    ASSERT_TRUE(digits.loaded());
    ASSERT_EQ(digits.image.width, 200);
    int first[10], last[10];
    for (int d = 0; d < 10; ++d) {
        first[d] = 20;
        last[d] = -1;
        for (int x = 0; x < 20; ++x)
            for (int y = 0; y < digits.image.height; ++y)
                if (digits.at(d * 20 + x, y).a > 64) {
                    first[d] = std::min(first[d], x);
                    last[d] = std::max(last[d], x);
                }
        ASSERT_GE(last[d], 0) << "digit " << d << " is blank";
    }
    for (int a = 0; a < 10; ++a)
        for (int b = 0; b < 10; ++b) EXPECT_LE((19 - last[a]) + first[b], 4) << a << b;
}

}  // namespace
}  // namespace glestest
