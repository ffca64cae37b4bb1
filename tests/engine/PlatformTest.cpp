/*
 * Checks how asset and font names turn into files or bytes, how PNG bytes are sized, decoded or
 * refused, and how labels get their size. Most tests write assets below the fixture's folder dir_
 * and ask the shared FileLocator for them by short name. One test installs an in-memory source
 * instead, which takes the folder's place until it is set back to null. That locator outlives a
 * single test, so the source has to be taken out again before the test ends.
 */
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "engine/FileLocator.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Platform.h"
#include "engine/TextureCache.h"
#include "tests/engine/EngineFixture.h"

namespace engine_test {
namespace {

class PlatformTest : public EngineTest {
  protected:
    // Writes one file below dir_, making its folders first because ofstream creates none. Binary
    // mode keeps the bytes as given, and the temporary stream closes at the end of its statement,
    // so the file is complete on return.
    void put(const std::string& relative, const std::string& text) {
        const std::string path = dir_ + "/" + relative;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
};

TEST_F(PlatformTest, FontMapNamesFilesAndFallsBackToTheMenuFont) {
    put("fonts/fontmap.txt",
        "# font names the game asks for\n"
        "Marker Felt = marker.ttf\n"
        "  Arial Rounded MT Bold=rounded.ttf   # trailing note\n"
        "Menu Default = menu.ttf\n"
        "broken line without equals\n");
    // Empty files will do: the test compares paths and loads no glyphs.
    for (const char* f : {"marker.ttf", "rounded.ttf", "menu.ttf"})
        put(std::string("fonts/") + f, "");
    struct Case {
        const char* name;
        const char* file;
    };
    // Covers spaces around the equals sign, indentation with a trailing note, and the entry for
    // menus. Helvetica is not in the map and so gets the file of "Menu Default".
    const Case cases[] = {{"Marker Felt", "marker.ttf"},
                          {"Arial Rounded MT Bold", "rounded.ttf"},
                          {"Menu Default", "menu.ttf"},
                          {"Helvetica", "menu.ttf"}};
    for (const Case& c : cases) {
        auto path = eng::FileLocator::get().fontFile(c.name);
        ASSERT_TRUE(path) << c.name;
        EXPECT_EQ(*path, dir_ + "/fonts/" + c.file) << c.name;
    }
}

TEST_F(PlatformTest, AssetsAreFoundInTheirFolders) {
    put("text/privacy_page1.txt", "page one");
    put("config/moregames.tsv", "a\tb\tc\n");
    writePng("Coffee.png", 3, 5);
    EXPECT_EQ(eng::FileLocator::get().readText("privacy_page1.txt"), "page one");
    EXPECT_EQ(eng::FileLocator::get().find("moregames.tsv"), dir_ + "/config/moregames.tsv");
    EXPECT_FALSE(eng::FileLocator::get().find("coffee.png"));  // names are case-sensitive
}

TEST(AssetPathTest, OnlyRelativePathsInsideTheAssetFolderAreAssetPaths) {
    struct Case {
        const char* path;
        bool ok;
    };
    // A path is judged segment by segment: "..png" passes because only a whole "." or ".." is
    // refused, while "images/" and "images//x" fail on an empty segment. Backslashes and control
    // characters fail anywhere.
    const Case cases[] = {
        {"Lumo.png", true},   {"images/Lumo.png", true},
        {"a/b/c.d", true},    {"..png", true},
        {"", false},          {"/etc/passwd", false},
        {"../secret", false}, {"images/../x", false},
        {"images//x", false}, {"images/", false},
        {"./x", false},       {"images/.", false},
        {"a\\..\\b", false},  {"tab\tname", false},
        {"del\x7f", false},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::isAssetPath(c.path), c.ok) << c.path;
    // The length is given because a plain literal would end at the NUL and test just "a".
    EXPECT_FALSE(eng::isAssetPath(std::string_view("a\0b", 3)));
}

// Assets held in memory, as a device's packaged assets are: no files, only bytes.
class MemoryAssets : public eng::AssetSource {
  public:
    std::optional<std::string> read(const std::string& path) override {
        // Noted before the lookup, so a path that misses is recorded too.
        asked.push_back(path);
        auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    // Keyed by the full asset path, folder included, such as "images/Lumo.png".
    std::map<std::string, std::string> files;
    std::vector<std::string> asked;
};

// The signature and the whole header chunk of an 8-bit RGBA PNG: what the decoder reads a size
// from.
std::string pngHeader(int width, int height) {
    // The length 16 is explicit since the literal holds NULs: 8 bytes of signature, 4 of chunk
    // length (13) and 4 of type.
    std::string h("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // Width, then height, high byte first: 8193 becomes 00 00 20 01.
    for (int v : {width, height})
        for (int shift : {24, 16, 8, 0}) h.push_back(static_cast<char>((v >> shift) & 0xFF));
    // Depth 8, colour type 6, three zero method bytes and four bytes in the CRC's place bring the
    // total to 33.
    return h + std::string("\x08\x06\0\0\0\0\0\0\0", 9);
}

TEST_F(PlatformTest, ImageSizesAndPixelsComeFromTheBytes) {
    // Two pixels are given and the other four are zero. At four bytes a pixel, index 5 is the
    // second pixel's green, 7 its alpha and 11 the third pixel's alpha.
    const unsigned char pixels[2 * 3 * 4] = {255, 0, 0, 255, 0, 255, 0, 128};
    std::filesystem::create_directories(dir_ + "/images");
    ASSERT_TRUE(eng::writePng(dir_ + "/images/Coffee.png", 2, 3, pixels));
    auto size = eng::assetPngSize("images/Coffee.png");
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 2);
    EXPECT_EQ(size->height, 3);
    auto image = eng::decodeImageAsset("images/Coffee.png");
    ASSERT_TRUE(image);
    ASSERT_EQ(image->rgba.size(), 24u);
    EXPECT_EQ(image->rgba[0], 255);
    EXPECT_EQ(image->rgba[5], 255);
    EXPECT_EQ(image->rgba[7], 128);
    EXPECT_EQ(image->rgba[11], 0);
}

TEST_F(PlatformTest, BytesThatAreNoUsableImageAreRefusedWithAReason) {
    // The comma operator writes the file before its name is passed on, so readBytes finds it
    // there.
    const std::string png =
        *eng::FileLocator::get().readBytes((writePng("ok.png", 4, 4), std::string("ok.png")));
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;  // part of the message
    };
    // The 40 bytes of "cut short" go past the 33 of signature and header chunk, so the size is
    // readable but the pixels are not. 8193 is the first width over the limit.
    const Case cases[] = {
        {"text", "page one, not a picture", "not a PNG"},
        {"empty", "", "not a PNG"},
        {"cut short", png.substr(0, 40), ""},
        {"wider than 8192", pngHeader(8193, 16), "more than 8192"},
        {"taller than 8192", pngHeader(16, 9000), "more than 8192"},
        {"no pixels", pngHeader(0, 16), ""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(eng::decodePng(c.bytes, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
    // Only the size is asked for, as no pixel data follows this header.
    EXPECT_TRUE(eng::pngSize(pngHeader(8192, 8192))) << "8192 on a side still fits";
}

TEST_F(PlatformTest, AnInstalledSourceServesEveryAssetAsBytes) {
    MemoryAssets assets;
    // A bare header is enough here: the texture below is checked for size and path, not for
    // pixels.
    assets.files = {{"images/Lumo.png", pngHeader(120, 44)},
                    {"text/privacy_page1.txt", "page one"},
                    {"fonts/fontmap.txt", "Marker Felt = marker.ttf\nMenu Default = menu.ttf\n"},
                    {"fonts/marker.ttf", "glyphs"},
                    {"fonts/menu.ttf", "menu glyphs"}};
    put("images/Desk.png", pngHeader(8, 8));  // in the folder only: not seen while installed
    eng::FileLocator& locator = eng::FileLocator::get();
    locator.setAssetSource(&assets);

    // locate() answers with the path inside the assets, which works for any source; find() answers
    // with a path on disk, which a memory source cannot give. fontAsset() and fontFile() differ in
    // the same way.
    EXPECT_EQ(locator.locate("Lumo.png"), "images/Lumo.png");
    EXPECT_EQ(locator.locate("images/Lumo.png"), "images/Lumo.png");
    EXPECT_EQ(locator.readText("privacy_page1.txt"), "page one");
    EXPECT_FALSE(locator.locate("Desk.png"));
    EXPECT_FALSE(locator.find("Lumo.png"));  // no file on disk to open
    EXPECT_EQ(locator.fontAsset("Marker Felt"), "fonts/marker.ttf");
    EXPECT_EQ(locator.fontAsset("Helvetica"), "fonts/menu.ttf");
    EXPECT_FALSE(locator.fontFile("Marker Felt"));

    eng::Texture* lumo = eng::TextureCache::get().addImage("Lumo.png");
    ASSERT_NE(lumo, nullptr);
    EXPECT_EQ(lumo->size(), eng::Size(120, 44));
    EXPECT_EQ(lumo->path(), "images/Lumo.png");
    EXPECT_EQ(locator.readBytes(lumo->path()), assets.files["images/Lumo.png"]);

    // Malformed names never reach the source.
    assets.asked.clear();
    // The record was cleared just before, so anything in it after this loop would come from these
    // three names.
    for (const char* bad : {"../images/Lumo.png", "/images/Lumo.png", "images//Lumo.png"})
        EXPECT_FALSE(locator.readBytes(bad)) << bad;
    EXPECT_TRUE(assets.asked.empty());

    // Ends the use of the local object before it goes out of scope. Lookups return to the folder
    // at once: Desk.png appears and Lumo.png is gone.
    locator.setAssetSource(nullptr);
    EXPECT_EQ(locator.locate("Desk.png"), "images/Desk.png");
    EXPECT_EQ(locator.find("Desk.png"), dir_ + "/images/Desk.png");
    EXPECT_FALSE(locator.locate("Lumo.png"));
}

TEST_F(PlatformTest, TheFolderSourceReadsWholeFilesAndPrefixes) {
    put("text/a.txt", "abcdef");
    // The trailing slash is deliberate: filePath() below must still join with a single one.
    eng::FolderAssetSource folder(dir_ + "/");
    EXPECT_EQ(folder.read("text/a.txt"), "abcdef");
    EXPECT_EQ(folder.readPrefix("text/a.txt", 4), "abcd");
    // Asking for more than the file holds gives the whole file, six bytes here, and is no failure.
    EXPECT_EQ(folder.readPrefix("text/a.txt", 40), "abcdef");
    EXPECT_FALSE(folder.read("text"));  // a folder is no asset
    EXPECT_FALSE(folder.read("text/missing.txt"));
    EXPECT_EQ(folder.filePath("text/a.txt"), dir_ + "/text/a.txt");
}

TEST_F(PlatformTest, LabelsTakeTheirMeasuredSizeOrTheirBox) {
    auto line = eng::LabelTTF::create("Score", "Marker Felt", 20);
    // Width is 0.55 of the font size per character and height 1.2 of it: five characters at 20
    // give 55 x 24, and the ten of "Score: 100" give 110.
    EXPECT_EQ(line->getContentSize(), eng::Size(0.55f * 20 * 5, 1.2f * 20));
    line->setString("Score: 100");
    EXPECT_EQ(line->getContentSize().width, 0.55f * 20 * 10);
    auto boxed = eng::LabelTTF::create("a long text that wraps", "Arial Rounded MT Bold", 14,
                                       {300, 200}, eng::TextAlign::Left);
    // A given box is the content size, whatever the text would measure.
    EXPECT_EQ(boxed->getContentSize(), eng::Size(300, 200));
    auto item = eng::MenuItemFont::createWithText("Back");
    EXPECT_EQ(item->label()->fontName(), "Menu Default");
    EXPECT_EQ(item->label()->fontSize(), 32);
    EXPECT_EQ(item->getContentSize(), item->label()->getContentSize());
}

}  // namespace
}  // namespace engine_test
