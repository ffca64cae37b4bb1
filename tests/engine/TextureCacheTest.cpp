#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "engine/ContentScale.h"
#include "engine/FileLocator.h"
#include "engine/Label.h"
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
    writePicture("both.png", 120, 80);
    writePicture("both.png", 480, 320, "images@4x");
    writePicture("both.png", 240, 160, "images@2x");
    writePicture("half.png", 30, 20);
    writePicture("half.png", 60, 40, "images@2x");
    writePicture("plain.png", 30, 20);
    writePicture("ragged.png", 30, 20);
    writePicture("ragged.png", 121, 80, "images@4x");  // no whole number of points
    writePicture("apart.png", 30, 20);
    writePicture("apart.png", 120, 80, "images@4x", scaledRoot);  // in the separate folder
    eng::FileLocator::get().setScaledImageRoot(scaledRoot);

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
    auto sprite = eng::Sprite::create("both.png", eng::Rect(10, 20, 30, 40));
    EXPECT_EQ(sprite->getContentSize(), eng::Size(30, 40));
    EXPECT_EQ(eng::Sprite::create("both.png")->getContentSize(), eng::Size(120, 80));
    EXPECT_EQ(sprite->getTexture()->scale(), 4);
}

// A scaled picture is used only when it is whole and its scale times its 1x twin; otherwise it is
// said once, and the next smaller scale's picture stands in.
TEST_F(TextureCacheTest, AScaledPictureThatCannotStandInForItsTwinGivesWayToTheNextSmaller) {
    auto bytesOf = [&](const std::string& path) {
        return *eng::FileLocator::get().assetSource().read(path);
    };
    auto overwrite = [&](const std::string& path, const std::string& bytes) {
        std::FILE* f = std::fopen((dir_ + "/" + path).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    };
    writePicture("ok.png", 30, 20, "images@2x");  // a whole 2x picture to damage
    const std::string whole = bytesOf("images@2x/ok.png");
    struct Case {
        const char* what;
        std::function<void(const std::string& name)> make2x;  // images@2x/NAME
        int contentScale;
        int scale;            // the scale used
        const char* message;  // part of the one message; empty: none
    };
    const Case cases[] = {
        {"a fitting 2x picture",
         [&](const std::string& n) { writePicture(n, 30, 20, "images@2x"); }, 2, 2, ""},
        {"an empty 2x picture", [&](const std::string& n) { overwrite("images@2x/" + n, ""); }, 2,
         1, "cannot be decoded"},
        {"a 2x picture cut short",
         [&](const std::string& n) {
             overwrite("images@2x/" + n, whole.substr(0, whole.size() / 2));
         },
         2, 1, "cut short"},
        {"a 2x picture damaged after its header",
         [&](const std::string& n) {
             std::string bytes = whole;
             bytes[bytes.size() - 20] ^= 0x55;  // inside the pixel data
             overwrite("images@2x/" + n, bytes);
         },
         2, 1, "damaged"},
        {"a 4x picture put among the 2x ones",
         [&](const std::string& n) { writePicture(n, 60, 40, "images@2x"); }, 2, 1,
         "is 60 x 40 pixels, not 2 times its 1x picture's 15 x 10"},
        {"a 2x picture of another size",
         [&](const std::string& n) { writePicture(n, 32, 20, "images@2x"); }, 2, 1, "not 2 times"},
        {"a wrong 4x picture above a fitting 2x one",
         [&](const std::string& n) {
             writePicture(n, 30, 20, "images@2x");
             writePicture(n, 30, 20, "images@4x");
         },
         4, 2, "images@4x/"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "zone" + std::to_string(++n) + ".png";
        writePicture(name, 15, 10);
        c.make2x(name);
        ASSERT_TRUE(eng::setContentScale(c.contentScale));
        cache().purge();
        testing::internal::CaptureStderr();
        eng::Ref<eng::Texture> t(cache().addImage(name));
        cache().purge();
        eng::Texture* again = cache().addImage(name);  // loaded afresh, and not said again
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->scale(), c.scale);
        EXPECT_EQ(t->size(), eng::Size(15, 10)) << "the 1x picture's size in points";
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->scale(), c.scale);
        if (std::string(c.message).empty()) {
            EXPECT_EQ(said, "");
        } else {
            EXPECT_NE(said.find(c.message), std::string::npos) << said;
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "said once: " << said;
        }
    }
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

// The atlas map: a well-formed one read whole, and every kind of damage refused with its line.
TEST(AtlasMapTest, ReadsAWellFormedMapAndRefusesDamage) {
    const std::string good =
        "atlas 2\n"
        "# a comment\n"
        "page shop-0.png 64 32 61 1\n"
        "image sheet.png 40 20\n"
        "piece 0 0 0 20 20 1 1\n"
        "piece 0 20 0 20 20 23 1\n"
        "image whole.png 8 8\n"
        "piece 0 0 0 8 8 45 1\n";
    std::string error;
    const std::optional<eng::AtlasMap> map =
        eng::AtlasMap::parse(good, 2, "images@2x/atlas/", error);
    ASSERT_TRUE(map) << error;
    ASSERT_EQ(map->pages.size(), 1u);
    EXPECT_EQ(map->pages[0].file, "images@2x/atlas/shop-0.png");
    EXPECT_EQ(map->pages[0].whiteX, 61);
    ASSERT_EQ(map->images.count("sheet.png"), 1u);
    EXPECT_EQ(map->images.at("sheet.png").pieces.size(), 2u);
    EXPECT_EQ(map->images.at("sheet.png").pieces[1].pageX, 23);

    struct Case {
        const char* text;
        const char* fault;
    } cases[] = {
        {"", "empty"},
        {"page a.png 8 8 0 0\n", "line 1: no \"atlas SCALE\" first"},
        {"atlas 4\n", "line 1: an atlas of another scale"},
        {"atlas 2\npage a.png 4096 8 0 0\n", "line 2: a page of 1 to 2048"},
        {"atlas 2\npage a.png 7 8 0 0\n", "line 2: a page of no whole number of points"},
        {"atlas 2\npage a.png 8 8 8 0\n", "line 2: the white pixel outside its page"},
        {"atlas 2\npage ../a.png 8 8 0 0\n", "line 2: no page file name"},
        {"atlas 2\npage a.png 8 8 0\n", "line 2: a page is"},
        {"atlas 2\npage a.png 8 -8 0 0\n", "line 2: a page is"},
        {"atlas 2\npage a.png 8 8x 0 0\n", "line 2: a page is"},
        {"atlas 2\nimage a.png 7 8\n", "line 2: a picture of no whole number of points"},
        {"atlas 2\nimage a.png 8 8\nimage a.png 8 8\n", "line 3: a picture listed twice"},
        {"atlas 2\npiece 0 0 0 2 2 0 0\n", "line 2: a piece before any picture"},
        {"atlas 2\nimage a.png 8 8\npiece 0 0 0 2 2 0 0\n", "line 3: a piece on a page not listed"},
        {"atlas 2\npage p.png 8 8 0 0\nimage a.png 8 8\npiece 0 4 0 6 2 0 0\n",
         "line 4: a piece outside its picture"},
        {"atlas 2\npage p.png 8 8 0 0\nimage a.png 8 8\npiece 0 0 0 4 4 6 0\n",
         "line 4: a piece outside its page"},
        {"atlas 2\npage p.png 8 8 0 0\nimage a.png 8 8\npiece 0 1 0 4 4 0 0\n",
         "line 4: a piece of no whole number of points"},
        {"atlas 2\npage p.png 8 8 0 0\nimage a.png 8 8\n", "picture a.png has no piece"},
        {"atlas 2\nsprite a.png\n", "line 2: unknown record \"sprite\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        error.clear();
        EXPECT_FALSE(eng::AtlasMap::parse(c.text, 2, "images@2x/atlas/", error));
        EXPECT_EQ(error.rfind(c.fault, 0), 0u) << error;
    }
}

// Pictures drawn from an atlas page: their names and sizes in points are the pictures' own, a
// rectangle inside one piece is drawn from the page, any other from the picture's own file.
class AtlasCacheTest : public TextureCacheTest {
  protected:
    // The one page a picture is on, or nullptr.
    static const eng::Texture* page(const eng::Texture* t) {
        return t->pages().size() == 1 ? t->pages().front().get() : nullptr;
    }
    void SetUp() override {
        TextureCacheTest::SetUp();
        scaled_ = dir_ + "/scaled";
        eng::FileLocator::get().setScaledImageRoot(scaled_);
        // A sheet of two 10 x 10 point frames and a whole picture, at 2x, on one page.
        writePng("sheet.png", 20, 10);
        writePicture("sheet.png", 40, 20, "images@2x");
        writePng("whole.png", 4, 4);
        writePicture("whole.png", 8, 8, "images@2x");
        writePng("shop-0.png", 64, 32, "images@2x/atlas", scaled_);
        writeAtlas(2,
                   "atlas 2\npage shop-0.png 64 32 61 1\nimage sheet.png 40 20\n"
                   "piece 0 0 0 20 20 1 1\npiece 0 20 0 20 20 23 1\n"
                   "image whole.png 8 8\npiece 0 0 0 8 8 45 1\n");
        ASSERT_TRUE(eng::setContentScale(2));
    }
    void writeAtlas(int scale, const std::string& text) {
        const std::string folder = scaled_ + "/images@" + std::to_string(scale) + "x/atlas";
        std::filesystem::create_directories(folder);
        std::FILE* f = std::fopen((folder + "/atlas.txt").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(text.c_str(), f);
        std::fclose(f);
    }
    std::string scaled_;
};

TEST_F(AtlasCacheTest, APictureOnAPageKeepsItsNameAndSizeAndMapsItsRectangles) {
    eng::Texture* sheet = cache().addImage("sheet.png");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->file(), "sheet.png");
    EXPECT_EQ(sheet->size(), eng::Size(20, 10));
    EXPECT_EQ(sheet->scale(), 2);
    ASSERT_NE(page(sheet), nullptr);
    EXPECT_EQ(page(sheet)->path(), "images@2x/atlas/shop-0.png");
    EXPECT_EQ(page(sheet)->size(), eng::Size(32, 16));
    ASSERT_TRUE(page(sheet)->white());
    EXPECT_EQ(*page(sheet)->white(), eng::Point(30.75f, 0.75f));
    EXPECT_EQ(sheet->pixelBytes(), 0u);
    EXPECT_EQ(cache().cachedFiles(), (std::vector<std::string>{"sheet.png"}));

    struct Case {
        eng::Rect rect;
        bool onPage;
        eng::Rect inSource;
    } cases[] = {
        // The second frame, and a part of it: half a point in from the piece's place.
        {{10, 0, 10, 10}, true, {11.5f, 0.5f, 10, 10}},
        {{12, 2, 4, 4}, true, {13.5f, 2.5f, 4, 4}},
        {{0, 0, 10, 10}, true, {0.5f, 0.5f, 10, 10}},
        // Across both frames, or out of the sheet: the sheet's own file.
        {{5, 0, 10, 10}, false, {5, 0, 10, 10}},
        {{15, 0, 10, 10}, false, {15, 0, 10, 10}},
        // Empty: the whole sheet, which no one piece holds.
        {{0, 0, 0, 0}, false, {0, 0, 20, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rect.minX()) + ", " + std::to_string(c.rect.size.width));
        eng::Rect inSource;
        const eng::Texture* from = sheet->drawnFrom(c.rect, inSource);
        EXPECT_EQ(from, c.onPage ? page(sheet) : sheet);
        EXPECT_EQ(inSource, c.inSource);
    }
    // A whole picture is one piece: every rectangle in it is on the page.
    eng::Rect inSource;
    eng::Texture* whole = cache().addImage("whole.png");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(page(whole), page(sheet));
    EXPECT_EQ(whole->drawnFrom({}, inSource), page(sheet));
    EXPECT_EQ(inSource, eng::Rect(22.5f, 0.5f, 4, 4));

    // One run of quads: both pictures are drawn from the one page.
    eng::DrawList list;
    for (eng::Texture* t : {sheet, whole, sheet}) {
        eng::DrawCommand cmd;
        cmd.texture = t;
        cmd.texRect = eng::Rect(0, 0, 4, 4);
        list.commands.push_back(cmd);
    }
    EXPECT_EQ(list.textureRuns(), 1);
    list.commands[1].texRect = eng::Rect(0, 0, 20, 10);  // the whole sheet: its own file
    list.commands[1].texture = sheet;
    EXPECT_EQ(list.textureRuns(), 3);
}

TEST_F(AtlasCacheTest, APageLivesWhileAnyOfItsPicturesDoesAndIsFoundAgainAfterAPurge) {
    auto sprite = eng::Sprite::create("sheet.png", eng::Rect(0, 0, 10, 10));
    const eng::Texture* held = page(sprite->getTexture());
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(cache().pixelTextures(), std::vector<eng::Texture*>{const_cast<eng::Texture*>(held)});

    // After a purge the next screen's picture finds the page the leaving screen still holds:
    // its pixels are not alive twice.
    cache().purge();
    eng::Texture* again = cache().addImage("whole.png");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(page(again), held);
    EXPECT_EQ(cache().pixelTextures().size(), 1u);

    cache().purge();
    sprite.reset();
    EXPECT_TRUE(cache().liveTextures().empty());
    EXPECT_TRUE(cache().pixelTextures().empty());
    // A page made afresh once the last picture went.
    eng::Texture* fresh = cache().addImage("sheet.png");
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(page(fresh), nullptr);
}

TEST_F(AtlasCacheTest, WithoutTheAtlasOrWithADamagedOnePicturesComeFromTheirFiles) {
    // Off: every picture its own file, at the content scale.
    cache().setAtlasEnabled(false);
    eng::Texture* own = cache().addImage("sheet.png");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(page(own), nullptr);
    EXPECT_EQ(own->path(), "images@2x/sheet.png");
    EXPECT_EQ(own->pixelBytes(), size_t(40 * 20 * 4));
    cache().purge();
    cache().setAtlasEnabled(true);

    // A picture the atlas does not hold comes from its file beside the paged ones.
    writePng("extra.png", 6, 6);
    eng::Texture* extra = cache().addImage("extra.png");
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(page(extra), nullptr);
    cache().purge();

    // A damaged atlas is reported once and not used; the pictures still load from their files.
    writePicture("sheet.png", 80, 40, "images@4x");
    writePicture("whole.png", 16, 16, "images@4x");
    writeAtlas(4, "atlas 4\npage shop-0.png 64 32 99 1\n");
    ASSERT_TRUE(eng::setContentScale(4));
    testing::internal::CaptureStderr();
    eng::Texture* sheet = cache().addImage("sheet.png");
    eng::Texture* whole = cache().addImage("whole.png");
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(page(sheet), nullptr);
    EXPECT_EQ(sheet->pixelWidth(), 80);
    EXPECT_NE(err.find("images@4x/atlas/atlas.txt is damaged (line 2: the white pixel"),
              std::string::npos)
        << err;
    EXPECT_EQ(err.find("damaged", err.find("damaged") + 1), std::string::npos) << err;
    cache().purge();

    // The atlas of the largest scale up to the content scale is the one used: at 4x, with no 4x
    // atlas and no 4x picture, the 2x one; a 4x picture without a 4x atlas is its own file.
    std::filesystem::remove(scaled_ + "/images@4x/atlas/atlas.txt");
    std::filesystem::remove(dir_ + "/images@4x/whole.png");
    eng::FileLocator::get().setScaledImageRoot(dir_ + "/elsewhere");
    eng::FileLocator::get().setScaledImageRoot(scaled_);  // the atlases are read again
    EXPECT_EQ(page(cache().addImage("sheet.png")), nullptr);
    EXPECT_EQ(cache().addImage("sheet.png")->scale(), 4);
    eng::Texture* at4 = cache().addImage("whole.png");
    ASSERT_NE(at4, nullptr);
    EXPECT_NE(page(at4), nullptr);
    EXPECT_EQ(at4->scale(), 2);
}

}  // namespace
}  // namespace engine_test
