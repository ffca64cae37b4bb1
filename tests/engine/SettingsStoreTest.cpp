#include <sys/stat.h>
#include <unistd.h>

#include <cfloat>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/SettingsStore.h"
#include "tests/engine/EngineFixture.h"

namespace engine_test {
namespace {

namespace fs = std::filesystem;

class SettingsStoreTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        file = dir_ + "/settings.txt";
    }
    eng::SettingsStore& store() { return eng::SettingsStore::get(); }
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    static ino_t inode(const std::string& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
    }
    std::string file;
};

TEST_F(SettingsStoreTest, ValuesReadBackExactlyAfterAFlush) {
    // Level parameters grow by double steps rounded to float; they must come back bit for bit.
    float spawn = 3.0f;
    for (int i = 0; i < 7; ++i) spawn = float(spawn - 0.1);
    const float floats[] = {spawn, 0.1f, -2.5f, 1e-40f, FLT_MAX, FLT_MIN, 1.0f / 3.0f};
    store().open(file);
    for (size_t i = 0; i < std::size(floats); ++i)
        store().setFloat("float" + std::to_string(i) + "Save", floats[i]);
    store().setInteger("levelSave", -2147483647 - 1);
    store().setInteger("scoreSave", 2147483647);
    store().setBool("difficultySave", true);
    store().setBool("soundSave", false);
    ASSERT_TRUE(store().flush());

    store().open("");
    store().open(file);
    for (size_t i = 0; i < std::size(floats); ++i) {
        const float back = store().getFloat("float" + std::to_string(i) + "Save", -1);
        EXPECT_EQ(std::memcmp(&back, &floats[i], sizeof back), 0) << i << ": " << back;
    }
    EXPECT_EQ(store().getInteger("levelSave"), -2147483647 - 1);
    EXPECT_EQ(store().getInteger("scoreSave"), 2147483647);
    EXPECT_TRUE(store().getBool("difficultySave"));
    EXPECT_FALSE(store().getBool("soundSave", true));
}

TEST_F(SettingsStoreTest, ReadsOfAnotherTypeOrAMissingKeyGiveTheDefault) {
    store().open(file);
    store().setInteger("levelSave", 4);
    store().setFloat("spawnSave", 2.5f);
    store().setBool("hardSave", true);
    EXPECT_EQ(store().getFloat("levelSave", 7.5f), 7.5f);
    EXPECT_EQ(store().getBool("levelSave", false), false);
    EXPECT_EQ(store().getInteger("spawnSave", 9), 9);
    EXPECT_EQ(store().getInteger("hardSave", 3), 3);
    EXPECT_EQ(store().getInteger("missingSave", 11), 11);
    // A write of another type replaces the value and its type.
    store().setFloat("levelSave", 1.5f);
    EXPECT_EQ(store().getInteger("levelSave", -1), -1);
    EXPECT_EQ(store().getFloat("levelSave"), 1.5f);
}

TEST_F(SettingsStoreTest, WritesReachTheFileOnlyAtFlushAndReplaceItWhole) {
    store().open(file);
    store().setInteger("levelSave", 2);
    EXPECT_FALSE(fs::exists(file));
    ASSERT_TRUE(store().flush());
    EXPECT_EQ(read(file), "# coffeeshop settings v1\nint levelSave 2\n");
    const ino_t before = inode(file);

    store().setFloat("spawnSave", 2.8f);
    store().setBool("difficultySave", false);
    EXPECT_EQ(read(file), "# coffeeshop settings v1\nint levelSave 2\n");
    ASSERT_TRUE(store().flush());
    EXPECT_EQ(read(file),
              "# coffeeshop settings v1\nbool difficultySave false\nint levelSave 2\n"
              "float spawnSave 2.79999995\n");
    // A new file renamed over the old one, never the old one rewritten in place.
    EXPECT_NE(inode(file), before);
    EXPECT_FALSE(fs::exists(file + ".tmp"));
}

TEST_F(SettingsStoreTest, FailedFlushLeavesTheOldFileIntact) {
    struct Case {
        const char* name;
        bool needsNonRoot;
        std::function<void()> block, unblock;
    };
    const Case cases[] = {
        {"read-only directory", true,
         [&] { fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec); },
         [&] { fs::permissions(dir_, fs::perms::owner_all); }},
        {"temporary file cannot be created", false, [&] { fs::create_directory(file + ".tmp"); },
         [&] { fs::remove(file + ".tmp"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsNonRoot && ::geteuid() == 0) continue;  // root writes anywhere
        store().open(file);
        store().setInteger("levelSave", 3);
        ASSERT_TRUE(store().flush());
        const std::string old = read(file);
        c.block();
        store().setInteger("levelSave", 4);
        EXPECT_FALSE(store().flush());
        c.unblock();
        EXPECT_EQ(read(file), old);
        EXPECT_EQ(store().getInteger("levelSave"), 4);  // memory keeps the newer value
        EXPECT_TRUE(store().flush());
        EXPECT_EQ(read(file), "# coffeeshop settings v1\nint levelSave 4\n");
    }
}

TEST_F(SettingsStoreTest, CorruptFileIsMovedAsideNeverOverwritten) {
    std::string garbage;
    for (int i = 0; i < 512; ++i) garbage.push_back(char((i * 37 + 11) % 256));
    write(file, garbage);
    store().open(file);
    EXPECT_TRUE(store().values().empty());
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(read(file + ".corrupt-1"), garbage);

    store().setInteger("highScore1Save", 120);
    ASSERT_TRUE(store().flush());
    store().open(file);
    EXPECT_EQ(store().getInteger("highScore1Save"), 120);
    EXPECT_EQ(read(file + ".corrupt-1"), garbage);

    // A second damaged file gets the next free name.
    write(file, "int levelSave 5\nint broken\n");
    store().open(file);
    EXPECT_EQ(store().getInteger("levelSave"), 5);  // the good line is kept
    EXPECT_EQ(read(file + ".corrupt-1"), garbage);
    EXPECT_EQ(read(file + ".corrupt-2"), "int levelSave 5\nint broken\n");
}

TEST_F(SettingsStoreTest, InMemoryStoreNeverTouchesTheDisk) {
    store().open("");
    store().setInteger("levelSave", 1);
    EXPECT_TRUE(store().flush());
    EXPECT_EQ(store().getInteger("levelSave"), 1);
    EXPECT_TRUE(fs::is_empty(dir_));
}

}  // namespace
}  // namespace engine_test
