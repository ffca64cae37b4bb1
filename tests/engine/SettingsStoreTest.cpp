/*
 * Checks what the settings store promises about the disk: values return exactly, changes wait in
 * memory until flush(), and a failed save or a damaged file does not cost the old data. The tests
 * share the one store from get(); open() loads a file, and opening it again plays the part of the
 * next launch. Expected files are spelled out byte for byte, so a change of format means changing
 * these strings. The failure test alters process-wide limits, signals and folder permissions, and
 * has to put them back before it goes on.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <csignal>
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
    // A file that is missing or cannot be opened reads as an empty string, so comparing with real
    // text also proves that the file is there.
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Goes round the store, to set up what a launch would find. Existing content is truncated.
    static void write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    // Tells a replaced file from a rewritten one: renaming a new file into place changes the inode
    // number, writing into the old one keeps it. Gives 0 when stat fails.
    static ino_t inode(const std::string& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
    }
    std::string file;
};

TEST_F(SettingsStoreTest, ValuesReadBackExactlyAfterAFlush) {
    // Level parameters grow by double steps rounded to float; they must come back bit for bit.
    float spawn = 3.0f;
    // Each step subtracts in double and rounds back to float, so the result lies near 2.3 with the
    // rounding of seven steps in it.
    for (int i = 0; i < 7; ++i) spawn = float(spawn - 0.1);
    // Includes the limits of the type, a value below FLT_MIN (1e-40f, a subnormal) and a third,
    // which has no finite binary or decimal form.
    const float floats[] = {spawn, 0.1f, -2.5f, 1e-40f, FLT_MAX, FLT_MIN, 1.0f / 3.0f};
    store().open(file);
    for (size_t i = 0; i < std::size(floats); ++i)
        store().setFloat("float" + std::to_string(i) + "Save", floats[i]);
    // Written as a subtraction because 2147483648 does not fit an int, so its negation would not
    // be an int literal.
    store().setInteger("levelSave", -2147483647 - 1);
    store().setInteger("scoreSave", 2147483647);
    store().setBool("difficultySave", true);
    store().setBool("soundSave", false);
    ASSERT_TRUE(store().flush());

    // Opening elsewhere in between makes the reads below depend on the file and not on values
    // still in memory.
    store().open("");
    store().open(file);
    for (size_t i = 0; i < std::size(floats); ++i) {
        const float back = store().getFloat("float" + std::to_string(i) + "Save", -1);
        // Compares the bytes, as == would let 0 and -0 pass for the same value.
        EXPECT_EQ(std::memcmp(&back, &floats[i], sizeof back), 0) << i << ": " << back;
    }
    EXPECT_EQ(store().getInteger("levelSave"), -2147483647 - 1);
    EXPECT_EQ(store().getInteger("scoreSave"), 2147483647);
    EXPECT_TRUE(store().getBool("difficultySave"));
    // The default is true here, so a lost key cannot pass for the stored false.
    EXPECT_FALSE(store().getBool("soundSave", true));
}

TEST_F(SettingsStoreTest, ReadsOfAnotherTypeOrAMissingKeyGiveTheDefault) {
    store().open(file);
    store().setInteger("levelSave", 4);
    store().setFloat("spawnSave", 2.5f);
    store().setBool("hardSave", true);
    // Each default differs from what a conversion would give: the integer 4 would read as 4.0 or
    // true, and the bool true as 1. Getting the default back shows that types are not converted.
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
    // Lines are ordered by key, not by type or by time of writing. 2.8f appears with nine
    // significant digits, which are enough to restore any float exactly.
    EXPECT_EQ(read(file),
              "# coffeeshop settings v1\nbool difficultySave false\nint levelSave 2\n"
              "float spawnSave 2.79999995\n");
    // A new file renamed over the old one, never the old one rewritten in place.
    EXPECT_NE(inode(file), before);
    EXPECT_FALSE(fs::exists(file + ".tmp"));
}

TEST_F(SettingsStoreTest, FailedFlushLeavesTheOldFileIntactAndIsReportedOnce) {
    struct Case {
        const char* name;
        bool needsNonRoot;
        // A pair: block makes saving fail and unblock undoes it. Both work on the test's locals by
        // reference.
        std::function<void()> block, unblock;
    };
    rlimit unlimited{};
    ::getrlimit(RLIMIT_FSIZE, &unlimited);
    // Without write permission on the folder no file can be created in it or renamed within it,
    // even though settings.txt itself is writable.
    const Case cases[] = {
        {"read-only directory", true,
         [&] { fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec); },
         [&] { fs::permissions(dir_, fs::perms::owner_all); }},
        // Writes past the limit fail as on a full disk, for root too. The limit leaves room for
        // the captured messages; the values grow past it.
        {"full disk", false,
         [&] {
             // The default action of SIGXFSZ ends the process. Ignored, it lets the write return
             // an error instead, so this has to come before the limit.
             std::signal(SIGXFSZ, SIG_IGN);
             rlimit tiny = unlimited;
             // Only the soft limit is lowered. A process without privileges may raise it again up
             // to the hard limit, but could not undo a lowered hard one.
             tiny.rlim_cur = 1024;
             ::setrlimit(RLIMIT_FSIZE, &tiny);
         },
         [&] {
             ::setrlimit(RLIMIT_FSIZE, &unlimited);
             // Comes after the limit is lifted, so no write can meet the limit with the deadly
             // default in force.
             std::signal(SIGXFSZ, SIG_DFL);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsNonRoot && ::geteuid() == 0) continue;  // root writes anywhere
        store().open(file);
        store().setInteger("levelSave", 3);
        ASSERT_TRUE(store().flush());
        const std::string old = read(file);
        testing::internal::CaptureStderr();
        // Between block and unblock there are only EXPECTs: a failing ASSERT would return from the
        // test with the limit or the permissions still in place.
        c.block();
        store().setInteger("levelSave", 4);
        // The 2000-character key takes the file past 1024 bytes; the level line alone would fit
        // and the save would succeed.
        store().setBool(std::string(2000, 'k'), true);
        EXPECT_FALSE(store().flush());
        EXPECT_FALSE(store().flush());
        c.unblock();
        const std::string failed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(read(file), old);
        EXPECT_EQ(store().getInteger("levelSave"), 4);  // memory keeps the newer value
        // Two again for every case that runs, so open() has to start the count afresh.
        EXPECT_EQ(store().failedFlushCount(), 2);
        EXPECT_TRUE(store().lastFlushFailed());
        // One line for the two failures, and one when saving works again.
        EXPECT_EQ(std::count(failed.begin(), failed.end(), '\n'), 1) << failed;
        // rfind from position 0 can match only at the start, which makes this a prefix check. The
        // cause after the colon is left open, as it differs between the cases.
        EXPECT_EQ(failed.rfind("settings: cannot save " + file + ": ", 0), 0u) << failed;
        testing::internal::CaptureStderr();
        EXPECT_TRUE(store().flush());
        EXPECT_TRUE(store().flush());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "settings: saved " + file + " again\n");
        EXPECT_FALSE(store().lastFlushFailed());
        // Success clears lastFlushFailed but leaves the count of failures standing.
        EXPECT_EQ(store().failedFlushCount(), 2);
        // Nothing was set since the failures, so the values refused then must still have been
        // waiting to be saved.
        EXPECT_EQ(read(file), eng::SettingsStore::serialize(store().values()));
        EXPECT_NE(read(file).find("int levelSave 4\n"), std::string::npos);
        for (const auto& entry : fs::directory_iterator(dir_))
            EXPECT_EQ(entry.path().filename(), "settings.txt") << "a temporary file was left";
    }
}

TEST_F(SettingsStoreTest, ALinkAtATemporaryNameCannotRedirectTheSave) {
    const std::string victim = dir_ + "/victim.txt";
    write(victim, "precious\n");
    // A save that simply opened this name for writing would follow the link and overwrite the
    // victim.
    fs::create_symlink(victim, file + ".tmp");
    store().open(file);
    store().setInteger("levelSave", 2);
    ASSERT_TRUE(store().flush());
    EXPECT_EQ(read(victim), "precious\n");
    EXPECT_EQ(read(file), "# coffeeshop settings v1\nint levelSave 2\n");
    // The link is still there, so the save neither wrote through that name nor cleared it away.
    EXPECT_TRUE(fs::is_symlink(file + ".tmp"));
}

TEST_F(SettingsStoreTest, ASecondCopyOnTheSameFolderPlaysWithoutSaving) {
    write(file, "int levelSave 6\n");
    // The first copy of the game: any holder of the folder's lock.
    const int first = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(first, 0);
    // A flock belongs to the open file description, not to the process, so this descriptor shuts
    // out the store's own just as another process would. LOCK_NB returns at once instead of
    // waiting.
    ASSERT_EQ(::flock(first, LOCK_EX | LOCK_NB), 0);
    testing::internal::CaptureStderr();
    store().open(file);
    store().setInteger("levelSave", 7);
    EXPECT_FALSE(store().flush());
    EXPECT_FALSE(store().flush());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "settings: another copy of the game is using " + dir_ +
                  "; this one plays without saving\n");
    EXPECT_EQ(read(file), "int levelSave 6\n");
    EXPECT_EQ(store().failedFlushCount(), 2);
    EXPECT_EQ(store().getInteger("levelSave"), 7);

    // Once the first copy has gone, the next launch owns the folder and saves.
    ::close(first);
    // Closing the descriptor released its lock, and open() tries for the lock again. The 7 that
    // was never saved is dropped for the 6 in the file.
    store().open(file);
    EXPECT_EQ(store().getInteger("levelSave"), 6);
    store().setInteger("levelSave", 8);
    EXPECT_TRUE(store().flush());
    EXPECT_EQ(read(file), "# coffeeshop settings v1\nint levelSave 8\n");
    // While it plays, a second copy is kept out.
    const int second = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
    // The flush has long returned, so a refusal here means that the lock is held between saves
    // too.
    EXPECT_NE(::flock(second, LOCK_EX | LOCK_NB), 0);
    ::close(second);
}

TEST_F(SettingsStoreTest, CorruptFileIsMovedAsideNeverOverwritten) {
    std::string garbage;
    // As 37 is odd, the sequence passes through all 256 byte values, twice in 512 steps. It
    // contains NULs, line ends and high bytes, and is the same on every run.
    for (int i = 0; i < 512; ++i) garbage.push_back(char((i * 37 + 11) % 256));
    write(file, garbage);
    store().open(file);
    EXPECT_TRUE(store().values().empty());
    // Moved, not copied: the old name stays free until something is saved.
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(read(file + ".corrupt-1"), garbage);

    store().setInteger("highScore1Save", 120);
    ASSERT_TRUE(store().flush());
    store().open(file);
    EXPECT_EQ(store().getInteger("highScore1Save"), 120);
    EXPECT_EQ(read(file + ".corrupt-1"), garbage);

    // A second damaged file gets the next free name, and its good lines are saved at once: a run
    // that never saves still leaves them for the next launch.
    write(file, "int levelSave 5\nint broken\n");
    store().open(file);
    EXPECT_EQ(store().getInteger("levelSave"), 5);
    EXPECT_EQ(read(file + ".corrupt-1"), garbage);
    EXPECT_EQ(read(file + ".corrupt-2"), "int levelSave 5\nint broken\n");
    EXPECT_EQ(read(file), "# coffeeshop settings v1\nint levelSave 5\n");
    store().open(file);
    EXPECT_EQ(store().getInteger("levelSave"), 5);
}

TEST_F(SettingsStoreTest, AByteOrderMarkFromAnEditorIsAccepted) {
    const std::string text = "\xEF\xBB\xBF# coffeeshop settings v1\nint levelSave 3\n";
    write(file, text);
    store().open(file);
    EXPECT_EQ(store().getInteger("levelSave"), 3);
    // The mark survives in the file, so open() skips it while reading and does not rewrite the
    // file.
    EXPECT_EQ(read(file), text);  // not moved aside
    // Here the mark touches a value line. Taken as part of it, it would spoil the word "int" and
    // lose the setting; above, a comment line stood in between.
    write(file, "\xEF\xBB\xBFint levelSave 4\n");
    store().open(file);
    EXPECT_EQ(store().getInteger("levelSave"), 4);
    EXPECT_FALSE(fs::exists(file + ".corrupt-1"));
}

TEST_F(SettingsStoreTest, WhatIsNotASmallRegularFileIsMovedAsideWithOneMessage) {
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* reason;
    };
    // Opening a FIFO for reading normally waits for a writer, and /dev/zero never ends, so the
    // kind of file must be settled before its content is read.
    const Case cases[] = {
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, "is not a regular file"},
        {"link to /dev/zero", [&] { fs::create_symlink("/dev/zero", file); },
         "is not a regular file"},
        {"folder", [&] { fs::create_directory(file); }, "is not a regular file"},
        // Sparse: six gigabytes that take no room.
        {"6 GB file",
         [&] {
             write(file, "int levelSave 3\n");
             // The first line is a valid setting, so the refusal is for size alone. Held in 32
             // bits, the size would wrap from 6 to 2 gigabytes.
             fs::resize_file(file, 6ull << 30);
         },
         "is too large for a settings file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case keeps the name .corrupt-1 free, which the expected message
        // relies on.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        c.make();
        testing::internal::CaptureStderr();
        store().open(file);
        EXPECT_EQ(
            testing::internal::GetCapturedStderr(),
            "settings: " + file + " " + c.reason + "; moved aside to " + file + ".corrupt-1\n");
        EXPECT_TRUE(store().values().empty());
        // symlink_status looks at the link itself; a plain exists() would follow it and miss a
        // dangling one.
        EXPECT_FALSE(fs::exists(fs::symlink_status(file)));
        store().setInteger("levelSave", 1);
        EXPECT_TRUE(store().flush());
        EXPECT_EQ(read(file), "# coffeeshop settings v1\nint levelSave 1\n");
    }
}

TEST_F(SettingsStoreTest, InMemoryStoreNeverTouchesTheDisk) {
    store().open("");
    store().setInteger("levelSave", 1);
    // Flushing counts as a success here, so a caller needs no special case for a store without a
    // file.
    EXPECT_TRUE(store().flush());
    EXPECT_EQ(store().getInteger("levelSave"), 1);
    // An empty folder rules out temporary and lock files as well as settings.txt.
    EXPECT_TRUE(fs::is_empty(dir_));
}

}  // namespace
}  // namespace engine_test
