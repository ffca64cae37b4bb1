// The draw list as pixels: placement with y up, rotation, scale, flip, tint, opacity, colour
// layers, letterboxing, text, how many draw calls a frame takes, uploads and a lost context.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "tests/gles/GlesFixture.h"

namespace glestest {
namespace {

const Rgba kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255},
    kBlack{0, 0, 0, 255};

class RendererTest : public RenderFixture {
  protected:
    // Made with the test object, so before SetUp launches the engine, and let go only after
    // TearDown.
    eng::Ref<eng::Node> root_ = eng::Node::create();

    // The returned pointer is borrowed: the local reference ends here and the sprite lives on
    // through root_, so it must not be used after removeAllChildren.
    eng::Sprite* addSprite(const char* file, eng::Point pos) {
        auto s = eng::Sprite::create(file);
        s->setPosition(pos);
        root_->addChild(s);
        return s.get();
    }

    // Everything a frame can hold: a turned, tinted, flipped picture, a shade and a label.
    void addEverything() {
        // One image and one text, so each context that draws this adds one upload and one text
        // render to the counts.
        eng::Sprite* s = addSprite("halves.png", {200, 160});
        s->setRotation(30);
        s->setScale(3);
        s->setFlipX(true);
        s->setColor({255, 200, 100});
        auto shade = eng::LayerColor::create({0, 40, 0, 255});
        shade->setContentSize({200, 100});
        shade->setOpacity(90);
        root_->addChild(shade);
        auto label = eng::LabelTTF::create("Paused", "Marker Felt", 28);
        label->setPosition(300, 200);
        root_->addChild(label);
    }

    // Mean position of the bright pixels in [x0, x1) x [y0, y1), and how many there are.
    struct Ink {
        double x = 0, y = 0;
        int count = 0;
    };
    // Works in output pixels, y down. A pixel is bright when its channels add up to more than 300:
    // half grey (3 x 128 = 384) counts, a single full channel (255) does not.
    Ink inkIn(int x0, int y0, int x1, int y1) const {
        Ink ink;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (Rgba c = at(x, y); c.r + c.g + c.b > 300) {
                    ink.x += x;
                    ink.y += y;
                    ++ink.count;
                }
        // With no bright pixel the position stays at 0, 0 instead of dividing by zero, so a mean
        // says something only when count is above zero.
        if (ink.count) {
            ink.x /= ink.count;
            ink.y /= ink.count;
        }
        return ink;
    }
};

// The output is 480 x 320, so design y becomes row 320 - y: a sprite at y = 8 is centred on row
// 312. The black probes of the first two cases are the mirrored rows, which would be red if y were
// not turned over. In the third case the sprite covers x 232..248, which leaves 260 outside.
TEST_F(RendererTest, SpritesShowWhereTheirNodesAreWithYUp) {
    struct Case {
        eng::Point pos;      // centre of a 16 x 16 red sprite, design points
        int redX, redY;      // an output pixel it must cover (y down)
        int blackX, blackY;  // one it must not
    };
    const Case cases[] = {
        {{8, 8}, 8, 312, 8, 8},          // bottom-left corner of the game
        {{472, 312}, 472, 8, 472, 312},  // top-right corner
        {{240, 160}, 240, 160, 260, 160},
    };
    for (const Case& c : cases) {
        // All cases share one fixture, so the sprite of the case before has to go or its pixels
        // would still be there.
        root_->removeAllChildren();
        addSprite("red.png", c.pos);
        render(root_);
        EXPECT_TRUE(near(at(c.redX, c.redY), kRed))
            << "sprite at (" << c.pos.x << ", " << c.pos.y << "): " << describe(at(c.redX, c.redY));
        EXPECT_TRUE(near(at(c.blackX, c.blackY), kBlack))
            << "sprite at (" << c.pos.x << ", " << c.pos.y << ")";
    }
}

// Unscaled, the picture spans x 232..248 around 240, so 236 lies in its left half and 244 in its
// right. At scale 2 it spans 224..256, and the probes at 226 and 254 hit only if it really grew.
// Turned by 45, its left end points up and to the left, hence blue at (237, 157), 3 pixels each
// way from the centre.
TEST_F(RendererTest, RotationScaleAndFlipTransformThePicture) {
    // halves.png: 16 x 8, blue on the left, green on the right.
    struct Case {
        const char* what;
        float rotation, scale;
        bool flip;
        int x1, y1;  // must be blue
        int x2, y2;  // must be green
    };
    const Case cases[] = {
        {"plain", 0, 1, false, 236, 160, 244, 160},
        {"flipped", 0, 1, true, 244, 160, 236, 160},
        // Positive angles turn clockwise: the left half goes up.
        {"turned 90", 90, 1, false, 240, 156, 240, 164},
        {"turned 45", 45, 1, false, 237, 157, 243, 163},
        {"scaled 2", 0, 2, false, 226, 160, 254, 160},
    };
    for (const Case& c : cases) {
        root_->removeAllChildren();
        eng::Sprite* s = addSprite("halves.png", {240, 160});
        s->setRotation(c.rotation);
        s->setScale(c.scale);
        s->setFlipX(c.flip);
        render(root_);
        EXPECT_TRUE(near(at(c.x1, c.y1), kBlue)) << c.what << ": " << describe(at(c.x1, c.y1));
        EXPECT_TRUE(near(at(c.x2, c.y2), kGreen)) << c.what << ": " << describe(at(c.x2, c.y2));
    }
}

TEST_F(RendererTest, ColourAndOpacityTintTheSprite) {
    eng::Sprite* s = addSprite("white.png", {240, 160});
    // The picture is plain white, so multiplying it by a tint leaves the tint itself to compare
    // with.
    s->setColor({255, 0, 0});
    render(root_);
    EXPECT_TRUE(near(at(240, 160), kRed)) << describe(at(240, 160));
    s->setColor({255, 255, 255});
    s->setOpacity(128);
    render(root_);
    // White at opacity 128 over black gives 255 * 128 / 255 = 128 in each channel. near() does not
    // compare alpha.
    EXPECT_TRUE(near(at(240, 160), {128, 128, 128, 255})) << describe(at(240, 160));
}

TEST_F(RendererTest, ColourLayersFillTheGameAndDimWhatIsBelow) {
    root_->addChild(eng::LayerColor::create({0, 0, 255, 255}));
    render(root_);
    EXPECT_TRUE(near(at(0, 0), kBlue));
    // The opposite corner, the last pixel of 480 x 320: with (0, 0) above it shows that the layer
    // reaches all four edges.
    EXPECT_TRUE(near(at(479, 319), kBlue));
    EXPECT_EQ(renderer_->stats().solidQuads, 1);

    // A pause overlay: black at opacity 100 over the game.
    root_->removeAllChildren();
    // Scaled to 64 x 64 and added before the shade, so that the shade is drawn over it.
    addSprite("red.png", {240, 160})->setScale(4);
    auto shade = eng::LayerColor::create({0, 0, 0, 255});
    shade->setOpacity(100);
    root_->addChild(shade);
    render(root_);
    // What is left of the red is 255 * (1 - 100 / 255) = 155. The tolerance of 4 is tighter than
    // the default 12, so a slightly wrong blend fails too.
    EXPECT_TRUE(near(at(240, 160), {155, 0, 0, 255}, 4)) << describe(at(240, 160));
}

TEST_F(RendererTest, ASpriteBatchIsOneDrawCall) {
    auto batch = eng::SpriteBatch::create("red.png");
    for (int i = 0; i < 20; ++i) {
        // The sprites take the batch's own texture, so nothing in the batch calls for a texture
        // switch.
        auto s = eng::Sprite::createWithTexture(batch->getTexture());
        s->setPosition(12.0f + 20 * i, 100);
        batch->addChild(s);
    }
    root_->addChild(batch);
    render(root_);
    EXPECT_EQ(renderer_->stats().quads, 20);
    EXPECT_EQ(renderer_->stats().drawCalls, 1);
    // The last of the 20 sprites: centre x = 12 + 20 * 19 = 392, and y = 100 is row 320 - 100 =
    // 220.
    EXPECT_TRUE(near(at(12 + 20 * 19, 220), kRed));
}

TEST_F(RendererTest, EachTextureSwitchStartsANewCall) {
    struct Case {
        std::vector<const char*> files;
        int calls;
    };
    // Calls follow runs of equal neighbours, not the number of different textures: red, white, red
    // uses two textures but takes three calls, because draw order has to be kept.
    const Case cases[] = {
        {{"red.png", "red.png", "red.png"}, 1},
        {{"red.png", "red.png", "white.png"}, 2},
        {{"red.png", "white.png", "red.png"}, 3},
    };
    for (const Case& c : cases) {
        root_->removeAllChildren();
        float x = 20;
        // x grows before it is used, so the sprites stand at 40, 60 and 80; being 16 wide they do
        // not overlap.
        for (const char* f : c.files) addSprite(f, {x += 20, 100});
        render(root_);
        EXPECT_EQ(renderer_->stats().drawCalls, c.calls);
        // list_ still holds the frame just drawn, so the renderer's count can be held against the
        // list's own count of runs.
        EXPECT_EQ(renderer_->stats().imageCalls, list_.textureRuns());
    }
}

// Labels come from one text page, which also holds a white pixel: labels and the colour quads
// between them are one call, and the colour is exact.
TEST_F(RendererTest, LabelsAndColourQuadsBetweenThemAreOneCall) {
    for (const char* text : {"Score", "Time"}) {
        auto label = eng::LabelTTF::create(text, "Marker Felt", 24);
        label->setPosition(text[0] == 'S' ? 100 : 380, 280);
        root_->addChild(label);
        auto shade = eng::LayerColor::create({0, 0, 255, 255});
        shade->setContentSize({60, 60});
        shade->setPosition(text[0] == 'S' ? 20 : 400, 20);
        root_->addChild(shade);
    }
    render(root_);
    EXPECT_EQ(renderer_->stats().texts, 2);
    EXPECT_EQ(renderer_->stats().solidQuads, 2);
    EXPECT_EQ(renderer_->stats().drawCalls, 1);
    EXPECT_EQ(renderer_->stats().colourCalls, 0);
    EXPECT_TRUE(near(at(50, 270), kBlue, 0));
    EXPECT_TRUE(near(at(430, 270), kBlue, 0));
    EXPECT_GT(inkIn(0, 0, 480, 100).count, 50);
}

// A text page that runs full is emptied and the frame's texts rendered again: the frame is the
// one a fresh renderer draws. A text larger than the page gets a texture of its own.
TEST_F(RendererTest, AFullTextPageIsEmptiedAndAHugeTextGetsItsOwnTexture) {
    auto frameOf = [this](const char* word) {
        root_->removeAllChildren();
        // Each raster a row of the page of its own: three fill it.
        for (int i = 0; i < 3; ++i) {
            auto label = eng::LabelTTF::create(word + std::to_string(i), "Marker Felt", 200);
            label->setPosition(240, 60.0f + 100 * i);
            root_->addChild(label);
        }
    };
    frameOf("Score ");
    render(root_);
    frameOf("Level ");
    render(root_);
    const long rendersBefore = renderer_->texts().renders();
    const std::vector<unsigned char> drawn = pixels_;
    EXPECT_EQ(renderer_->stats().texts, 3);
    EXPECT_LE(renderer_->stats().drawCalls, 2);
    renderer_ = std::make_unique<gles::GlesRenderer>();
    render(root_);
    EXPECT_TRUE(pixels_ == drawn) << "the frame after the page was emptied differs";
    EXPECT_GT(rendersBefore, 6) << "the page did not run full";

    root_->removeAllChildren();
    auto huge = eng::LabelTTF::create("A line far wider than a page", "Marker Felt", 300);
    huge->setPosition(240, 160);
    root_->addChild(huge);
    render(root_);
    EXPECT_EQ(renderer_->texts().ownTextures(), 1u);
    EXPECT_GT(inkIn(0, 0, 480, 320).count, 200);
}

TEST_F(RendererTest, TheGameIsLetterboxedIntoAnyOutput) {
    struct Case {
        int w, h;
        int redX, redY;    // the bottom-left sprite
        int barX, barY;    // a pixel in a bar (or -1)
        int fillX, fillY;  // inside the game area
    };
    // The game keeps its 3:2 shape and is centred. At 960 x 320 the scale is 1 and each bar is
    // (960 - 480) / 2 = 240 wide, so the sprite at x = 8 lands on 248. At 480 x 640 the bars are
    // 160 high and row 312 becomes 472. At 960 x 640 everything doubles: x = 16, row 640 - 16 =
    // 624.
    const Case cases[] = {
        {960, 320, 248, 312, 100, 160, 480, 160},  // wide: bars left and right
        {480, 640, 8, 472, 240, 40, 240, 320},     // tall: bars above and below
        {960, 640, 16, 624, -1, -1, 480, 320},     // twice the size, no bars
    };
    for (const Case& c : cases) {
        // The output's size belongs to the context, and render() passes it on to the renderer, so
        // each case needs a context of its own.
        resizeOutput(c.w, c.h);
        root_->removeAllChildren();
        root_->addChild(eng::LayerColor::create({0, 0, 255, 255}));
        addSprite("red.png", {8, 8});
        render(root_);
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_TRUE(near(at(c.redX, c.redY), kRed)) << describe(at(c.redX, c.redY));
        EXPECT_TRUE(near(at(c.fillX, c.fillY), kBlue));
        if (c.barX >= 0) {
            EXPECT_TRUE(near(at(c.barX, c.barY), kBlack));
        }
    }
}

// A display cutout on the left of a wide output: the game keeps clear of it, the bar on that side
// widens to hold it and the other narrows.
TEST_F(RendererTest, TheGameKeepsOutOfACutoutAndItsBarTakesIt) {
    resizeOutput(960, 320);
    insets_ = {300, 0, 0, 0};
    root_->addChild(eng::LayerColor::create({0, 0, 255, 255}));
    addSprite("red.png", {8, 8});
    render(root_);
    // 660 pixels beside the cutout hold the 480 of the game, centred: it starts at 390.
    EXPECT_TRUE(near(at(398, 312), kRed)) << describe(at(398, 312));
    for (int x : {10, 250, 299, 380, 880}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(near(at(x, 160), kBlack)) << describe(at(x, 160));
    }
    EXPECT_TRUE(near(at(395, 160), kBlue));
    EXPECT_TRUE(near(at(865, 160), kBlue));
}

TEST_F(RendererTest, LabelsDrawInsideTheirBounds) {
    auto label = eng::LabelTTF::create("Hello", "Marker Felt", 32);
    label->setPosition(240, 160);
    root_->addChild(label);
    render(root_);
    eng::Rect box = label->boundingBox();
    // The box has y up and the pixels y down, so the two ends swap: maxY gives the top row y0 and
    // minY the bottom row y1.
    int x0 = int(box.minX()), x1 = int(box.maxX()), y0 = 320 - int(box.maxY()),
        y1 = 320 - int(box.minY());
    Ink inside = inkIn(x0, y0, x1, y1);
    Ink all = inkIn(0, 0, 480, 320);
    EXPECT_GT(inside.count, 50);
    // Up to a twentieth of the bright pixels may lie outside the box: of 200, at least 190 must be
    // inside.
    EXPECT_GE(inside.count, all.count * 95 / 100) << "text spilled out of its label";
    EXPECT_NEAR(inside.x, 240, 30);
}

TEST_F(RendererTest, BoxedLabelsAlignTheirLinesAndStartAtTheTop) {
    // minX and maxX bound the mean x of the ink, not the extent of the text, so a short line near
    // one side of the box gives a mean near that side.
    struct Case {
        eng::TextAlign align;
        double minX, maxX;
    };
    // The box spans x 90..390 and output rows 110..210.
    const Case cases[] = {
        {eng::TextAlign::Left, 90, 170},
        {eng::TextAlign::Center, 200, 280},
        {eng::TextAlign::Right, 310, 390},
    };
    for (const Case& c : cases) {
        root_->removeAllChildren();
        auto label = eng::LabelTTF::create("Hi there", "Marker Felt", 20, {300, 100}, c.align);
        label->setPosition(240, 160);
        root_->addChild(label);
        render(root_);
        Ink ink = inkIn(0, 0, 480, 320);
        // Stops here when hardly anything was drawn, since the mean of no ink would be 0, 0.
        ASSERT_GT(ink.count, 20);
        EXPECT_GE(ink.x, c.minX);
        EXPECT_LE(ink.x, c.maxX);
        // The middle of the box is row 160; a mean above row 140 keeps the text in the top 30 of
        // its 100 rows.
        EXPECT_LT(ink.y, 140) << "boxed text starts at the top of its box";
    }
}

TEST_F(RendererTest, LongTextWrapsInsideItsBox) {
    auto label = eng::LabelTTF::create("one two three four five six seven eight nine ten",
                                       "Marker Felt", 20, {120, 200}, eng::TextAlign::Left);
    label->setPosition(240, 160);
    root_->addChild(label);
    render(root_);
    Ink all = inkIn(0, 0, 480, 320);
    // The box is 120 x 200 around (240, 160): x 180..300 and rows 60..260. Equal counts mean that
    // not one bright pixel lies outside it.
    Ink inBox = inkIn(180, 60, 300, 260);
    ASSERT_GT(all.count, 100);
    EXPECT_EQ(inBox.count, all.count) << "wrapped text stays within the box's width";
}

TEST_F(RendererTest, TextIsRenderedOnceAndTintedWhenDrawn) {
    auto label = eng::LabelTTF::create("Score", "Marker Felt", 24);
    label->setPosition(240, 160);
    root_->addChild(label);
    for (int i = 0; i < 3; ++i) render(root_);
    label->setColor({255, 0, 0});
    render(root_);
    // Four frames and a change of colour, yet one rendering: the colour is applied when the text
    // is drawn and is no part of what gets rendered.
    EXPECT_EQ(renderer_->texts().renders(), 1);
    Ink ink = inkIn(0, 0, 480, 320);  // bright means r+g+b > 300: red ink is not bright
    EXPECT_EQ(ink.count, 0) << "the red label must not draw white";
}

TEST_F(RendererTest, TexturesUploadOnceAndAgainAfterAReload) {
    addSprite("red.png", {240, 160});
    for (int i = 0; i < 3; ++i) render(root_);
    EXPECT_EQ(renderer_->textures().uploads(), 1);
    // 16 x 16 pixels of 4 bytes, 1024 in all; three frames must not add to it.
    EXPECT_EQ(renderer_->textures().uploadedBytes(), 16 * 16 * 4);
    // After a reload the copy on the GPU counts as out of date, so the next frame uploads once
    // more.
    eng::TextureCache::get().reloadAll();
    render(root_);
    EXPECT_EQ(renderer_->textures().uploads(), 2);
    EXPECT_TRUE(near(at(240, 160), kRed));
}

TEST_F(RendererTest, GpuCopiesOfDeadTexturesAreFreed) {
    addSprite("red.png", {240, 160});
    render(root_);
    EXPECT_EQ(renderer_->textures().size(), 1u);
    // The order matters: the sprite holds the texture, so it has to go before the purge can drop
    // it. The empty frame that follows gives the renderer its chance to free the copy.
    root_->removeAllChildren();
    eng::TextureCache::get().purge();
    render(root_);
    EXPECT_EQ(renderer_->textures().size(), 0u);
}

TEST_F(RendererTest, AnImageThatCannotBeReadIsSkipped) {
    eng::Sprite* s = addSprite("red.png", {240, 160});
    ASSERT_NE(s->getTexture(), nullptr);
    // Removed after the sprite was made but before the first frame: the pixels are read only when
    // the texture is first drawn, so that is where the failure shows.
    std::filesystem::remove(dir_ + "/images/red.png");
    render(root_);
    EXPECT_EQ(renderer_->stats().skipped, 1);
    EXPECT_TRUE(near(at(240, 160), kBlack));
}

TEST_F(RendererTest, ANewContextGivesTheSamePicture) {
    addEverything();
    render(root_);
    const std::vector<unsigned char> before = pixels_;
    // Makes sure there is something in the picture, as two blank ones would be equal as well.
    ASSERT_GT(inkIn(0, 0, 480, 320).count, 50);

    // The surface goes and a new context comes: every old name is gone with the old one.
    context_.destroy();
    std::string error;
    ASSERT_TRUE(context_.create(480, 320, error)) << error;
    // The same renderer carries on, unlike in resizeOutput, so it has to be told that its GL names
    // are void, and its counters run on across both contexts.
    renderer_->contextLost();
    eng::TextureCache::get().reloadAll();
    render(root_);
    // Compared byte for byte, without the tolerance used elsewhere.
    EXPECT_TRUE(pixels_ == before) << "the picture differs after the context was made again";
    // One upload for each context, 1 + 1; the text renders below add up the same way.
    EXPECT_EQ(renderer_->textures().uploads(), 2);
    EXPECT_EQ(renderer_->texts().renders(), 2);
}

TEST_F(RendererTest, ADesktopGl21ContextGivesTheSamePicture) {
    // The window's fallback where ES is missing: the same shaders, the same calls.
    addEverything();
    render(root_);
    const std::vector<unsigned char> es = pixels_;

    context_.destroy();
    std::string error;
    ASSERT_TRUE(context_.create(480, 320, error, gles::EglContext::Api::DesktopGl21)) << error;
    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // The version string of an ES context starts with "OpenGL ES", so its absence shows that the
    // desktop API was really given.
    ASSERT_EQ(version.find("OpenGL ES"), std::string::npos) << version;
    renderer_->contextLost();
    eng::TextureCache::get().reloadAll();
    render(root_);
    EXPECT_TRUE(pixels_ == es) << "desktop GL (" << version << ") draws another picture";
    EXPECT_GT(renderer_->stats().drawCalls, 0);
}

}  // namespace
}  // namespace glestest
