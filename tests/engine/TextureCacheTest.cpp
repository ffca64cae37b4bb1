/*
 * Writes PNG files into the fixture's directory and loads them through the shared texture cache,
 * checking how long textures live, which images are refused and which scaled picture is chosen.
 * Two views matter: size() and cachedFiles() cover what the cache itself holds, while
 * liveTextures() also covers textures that only a sprite keeps alive. Cache and content scale are
 * global state, and the exact counts and the refused-scale test rely on starting with an empty
 * cache at scale 1.
 */
#include <algorithm>

#include "engine/ContentScale.h"
#include "engine/Label.h"
#include "engine/Platform.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "tests/engine/EngineFixture.h"

namespace engine_test {
namespace {

class TextureCacheTest : public EngineTest {
  protected:
    // Compares addresses only and doesn't read through t, so it may be asked about a texture that
    // is already gone.
    static bool isLive(const eng::Texture* t) {
        auto live = eng::TextureCache::get().liveTextures();
        return std::find(live.begin(), live.end(), t) != live.end();
    }
    eng::TextureCache& cache() { return eng::TextureCache::get(); }
};

TEST_F(TextureCacheTest, PurgeLeavesLiveSpritesTheirTextureAndReloadsAfresh) {
    writePng("shop.png", 120, 80);
    auto sprite = eng::Sprite::create("shop.png");
    eng::Texture* old = sprite->getTexture();
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(sprite->getContentSize(), eng::Size(120, 80));
    EXPECT_EQ(cache().addImage("shop.png"), old);

    // purge() drops the cache's entries, not textures in use: the sprite's reference keeps old
    // valid until sprite.reset() below, after which old may only be compared.
    cache().purge();
    EXPECT_EQ(cache().size(), 0u);
    EXPECT_EQ(sprite->getTexture(), old);
    EXPECT_EQ(old->width(), 120);  // still a whole texture under ASan
    EXPECT_TRUE(isLive(old));

    eng::Texture* fresh = cache().addImage("shop.png");
    ASSERT_NE(fresh, nullptr);
    // Both textures are alive here, so different addresses can't be an accident of reused memory.
    EXPECT_NE(fresh, old);
    // A re-created surface re-uploads every live texture, purged ones that sprites hold too.
    const unsigned oldGen = old->generation(), freshGen = fresh->generation();
    cache().reloadAll();
    EXPECT_EQ(old->generation(), oldGen + 1);
    EXPECT_EQ(fresh->generation(), freshGen + 1);

    sprite.reset();
    EXPECT_FALSE(isLive(old));
    EXPECT_EQ(cache().liveTextures().size(), 1u);
}

TEST_F(TextureCacheTest, RemoveUnusedKeepsTexturesInUse) {
    writePng("used.png", 4, 4);
    writePng("spare.png", 4, 4);
    auto sprite = eng::Sprite::create("used.png");
    // The result isn't kept, so no sprite holds spare.png and removeUnused() may drop it.
    cache().addImage("spare.png");
    EXPECT_EQ(cache().cachedFiles(), (std::vector<std::string>{"spare.png", "used.png"}));
    cache().removeUnused();
    EXPECT_EQ(cache().cachedFiles(), std::vector<std::string>{"used.png"});
    EXPECT_EQ(cache().liveTextures().size(), 1u);
}

TEST_F(TextureCacheTest, NotAPngIsNoTexture) {
    std::FILE* f = std::fopen((dir_ + "/fake.png").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("GIF89a, not what it says", f);
    std::fclose(f);
    testing::internal::CaptureStderr();
    EXPECT_EQ(cache().addImage("fake.png"), nullptr);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(cache().size(), 0u);
}

TEST_F(TextureCacheTest, AnImageLargerThanTheRendererHoldsIsMissingWithOneMessage) {
    struct Case {
        int width, height;
        bool loads;
    };
    // 8192 is still accepted; one pixel more on either side alone is enough to refuse.
    const Case cases[] = {
        {8192, 8192, true}, {8193, 16, false}, {16, 8193, false}, {1000000, 1000000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // A name for each size keeps one case from being answered by another's cache entry.
        const std::string name = "claim" + std::to_string(c.width) + "x" + std::to_string(c.height);
        writePng(name + ".png", c.width, c.height);
        testing::internal::CaptureStderr();
        eng::Texture* first = cache().addImage(name + ".png");
        // Loaded twice inside one capture, so the exact comparison of err also proves that the
        // second attempt adds no message.
        eng::Texture* second = cache().addImage(name + ".png");
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(first != nullptr, c.loads);
        EXPECT_EQ(second, first);
        if (c.loads) {
            EXPECT_EQ(err, "");
        } else {
            EXPECT_EQ(err, "texture cache: image \"" + name + ".png\" is " +
                               std::to_string(c.width) + " x " + std::to_string(c.height) +
                               " pixels, more than 8192 on a side; left out\n");
        }
    }
    // A digit label on such an atlas draws nothing rather than overflowing its cell count.
    writePng("numbers.png", 1000000, 1000000);
    testing::internal::CaptureStderr();
    // Cells of 20 x 22 would give 50000 x 45454 = 2272700000 of them, more than a 32-bit int's
    // 2147483647. The label is still created; only its draw list stays empty.
    auto digits = eng::LabelAtlas::create("123", "numbers.png", 20, 22, '0');
    testing::internal::GetCapturedStderr();
    ASSERT_NE(digits, nullptr);
    eng::DrawList list;
    digits->draw(list, eng::Transform());
    EXPECT_TRUE(list.commands.empty());
}

// Content scales: which picture a texture is loaded from, and that it reports points either way.
TEST_F(TextureCacheTest, LoadsTheLargestScaledPictureUpToTheContentScale) {
    const std::string scaledRoot = dir_ + "/scaled";
    writePng("both.png", 120, 80);
    writePng("both.png", 480, 320, "images@4x");
    writePng("both.png", 240, 160, "images@2x");
    writePng("half.png", 30, 20);
    writePng("half.png", 60, 40, "images@2x");
    writePng("plain.png", 30, 20);
    writePng("ragged.png", 30, 20);
    writePng("ragged.png", 121, 80, "images@4x");  // no whole number of points
    writePng("apart.png", 30, 20);
    writePng("apart.png", 120, 80, "images@4x", scaledRoot);  // in the separate folder
    eng::FileLocator::get().setScaledImageRoot(scaledRoot);

    // half.png has no 4x picture, so scale 4 falls back to 2x. The 121 pixels of ragged.png would
    // be 30.25 points at 4x, so its 1x picture is used. At scale 2, apart.png doesn't take its 4x
    // picture, which is above the content scale.
    struct Case {
        int contentScale;
        const char* file;
        int scale, pixelWidth;
    } cases[] = {
        {4, "both.png", 4, 480},  {2, "both.png", 2, 240}, {1, "both.png", 1, 120},
        {4, "half.png", 2, 60},   {4, "plain.png", 1, 30}, {4, "ragged.png", 1, 30},
        {4, "apart.png", 4, 120}, {2, "apart.png", 1, 30},
    };
    for (const Case& c : cases) {
        // Without the purge, addImage could return both.png as loaded for the previous case's
        // scale.
        cache().purge();
        ASSERT_TRUE(eng::setContentScale(c.contentScale));
        eng::Texture* t = cache().addImage(c.file);
        ASSERT_NE(t, nullptr) << c.file;
        EXPECT_EQ(t->scale(), c.scale) << c.file << " at " << c.contentScale;
        EXPECT_EQ(t->pixelWidth(), c.pixelWidth) << c.file << " at " << c.contentScale;
        // Whatever it was loaded from, its size is the 1x picture's in points.
        EXPECT_EQ(t->width(), std::string(c.file) == "both.png" ? 120 : 30) << c.file;
        EXPECT_EQ(t->height() * t->scale(), t->pixelHeight()) << c.file;
    }

    // A sprite of a sheet rectangle is that rectangle in points at every scale.
    ASSERT_TRUE(eng::setContentScale(4));
    cache().purge();
    // At 4x this rectangle covers 120 x 160 pixels of the 480 x 320 picture, yet the sprite
    // reports 30 x 40.
    auto sprite = eng::Sprite::create("both.png", eng::Rect(10, 20, 30, 40));
    EXPECT_EQ(sprite->getContentSize(), eng::Size(30, 40));
    EXPECT_EQ(eng::Sprite::create("both.png")->getContentSize(), eng::Size(120, 80));
    EXPECT_EQ(sprite->getTexture()->scale(), 4);
}

TEST_F(TextureCacheTest, RefusesContentScalesThatNoPicturesComeIn) {
    for (int bad : {0, 3, 5, 8, -1}) {
        EXPECT_FALSE(eng::setContentScale(bad)) << bad;
        // A refused value must leave the scale in force untouched, here the initial 1.
        EXPECT_EQ(eng::contentScale(), 1);
    }
    EXPECT_TRUE(eng::setContentScale(2));
    EXPECT_EQ(eng::contentScale(), 2);
}

}  // namespace
}  // namespace engine_test
