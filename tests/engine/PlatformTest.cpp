#include <filesystem>
#include <fstream>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Platform.h"
#include "tests/engine/EngineFixture.h"

namespace engine_test {
namespace {

class PlatformTest : public EngineTest {
  protected:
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
    for (const char* f : {"marker.ttf", "rounded.ttf", "menu.ttf"})
        put(std::string("fonts/") + f, "");
    struct Case {
        const char* name;
        const char* file;
    };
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
    auto size = eng::readPngSize(dir_ + "/images/Coffee.png");
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 3);
    EXPECT_EQ(size->height, 5);
    EXPECT_FALSE(eng::readPngSize(dir_ + "/text/privacy_page1.txt"));
}

TEST_F(PlatformTest, LabelsTakeTheirMeasuredSizeOrTheirBox) {
    auto line = eng::LabelTTF::create("Score", "Marker Felt", 20);
    EXPECT_EQ(line->getContentSize(), eng::Size(0.55f * 20 * 5, 1.2f * 20));
    line->setString("Score: 100");
    EXPECT_EQ(line->getContentSize().width, 0.55f * 20 * 10);
    auto boxed = eng::LabelTTF::create("a long text that wraps", "Arial Rounded MT Bold", 14,
                                       {300, 200}, eng::TextAlign::Left);
    EXPECT_EQ(boxed->getContentSize(), eng::Size(300, 200));
    auto item = eng::MenuItemFont::createWithText("Back");
    EXPECT_EQ(item->label()->fontName(), "Menu Default");
    EXPECT_EQ(item->label()->fontSize(), 32);
    EXPECT_EQ(item->getContentSize(), item->label()->getContentSize());
}

}  // namespace
}  // namespace engine_test
