#include <algorithm>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "tests/engine/EngineFixture.h"

namespace engine_test {
namespace {

class TextureCacheTest : public EngineTest {
  protected:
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

    cache().purge();
    EXPECT_EQ(cache().size(), 0u);
    EXPECT_EQ(sprite->getTexture(), old);
    EXPECT_EQ(old->width(), 120);  // still a whole texture under ASan
    EXPECT_TRUE(isLive(old));

    eng::Texture* fresh = cache().addImage("shop.png");
    ASSERT_NE(fresh, nullptr);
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
    const Case cases[] = {
        {8192, 8192, true}, {8193, 16, false}, {16, 8193, false}, {1000000, 1000000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const std::string name = "claim" + std::to_string(c.width) + "x" + std::to_string(c.height);
        writePng(name + ".png", c.width, c.height);
        testing::internal::CaptureStderr();
        eng::Texture* first = cache().addImage(name + ".png");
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
    auto digits = eng::LabelAtlas::create("123", "numbers.png", 20, 22, '0');
    testing::internal::GetCapturedStderr();
    ASSERT_NE(digits, nullptr);
    eng::DrawList list;
    digits->draw(list, eng::Transform());
    EXPECT_TRUE(list.commands.empty());
}

}  // namespace
}  // namespace engine_test
