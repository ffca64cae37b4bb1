// The runner under hostile input and failing output: output that cannot be written, options a
// headless run cannot honour, keys and words that are not text, a data folder held by another
// copy of the game, and assets that are not there. Each gets a clear message and its own status.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "tests/runner/RunnerFixture.h"

namespace runner_test {
namespace {

using HostileInput = RunnerFixture;

// Counts line breaks, not lines of text: a message ending in one break gives 1, and a tail without
// a break adds nothing.
size_t lines(const std::string& text) {
    return size_t(std::count(text.begin(), text.end(), '\n'));
}

TEST_F(HostileInput, OutputThatCannotBeWrittenFails) {
    for (const char* script : {"frames 1\ndump -\n", "frames 1\nsummary\n"}) {
        SCOPED_TRACE(script);
        writeFile("script.txt", script);
        // A shell does the redirect, because runToEnd would otherwise capture the output. Writes
        // to /dev/full fail with ENOSPC, which is where the "No space left on device" text comes
        // from. COFFEESHOP_EXE arrives as $0, and exec replaces the shell with it, so the status
        // checked is the runner's own.
        RunResult run = runToEnd(
            "/bin/sh",
            {"-c", "exec \"$0\" --headless --script script.txt > /dev/full", COFFEESHOP_EXE}, dir_);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err,
                  "coffeeshop: cannot write to standard output: No space left on device\n");
    }
}

TEST_F(HostileInput, AHeadlessRunRefusesWhatOnlyTheWindowCanDo) {
    writeFile("script.txt", "frames 1\n");
    const std::vector<std::vector<std::string>> cases = {
        {"--screenshot", "shot.png"}, {"--record", "session.txt"}, {"--screenshot-at", "1"}};
    for (const auto& option : cases) {
        SCOPED_TRACE(option[0]);
        std::vector<std::string> args = {"--headless", "--script", "script.txt"};
        args.insert(args.end(), option.begin(), option.end());
        RunResult run = runToEnd(COFFEESHOP_EXE, args, dir_);
        EXPECT_EQ(run.status, 2);
        // rfind with position 0 can match only at the very start, so this is a starts-with test,
        // and further text may follow the first line.
        EXPECT_EQ(
            run.err.rfind(
                "coffeeshop: " + option[0] + " works only in the window, not with --headless\n", 0),
            0u)
            << run.err;
        // For the first two options the value is a file name, and the refusal must come before
        // that file is created.
        EXPECT_FALSE(std::filesystem::exists(path(option[1])));
    }
}

// The script is a std::string and not a C string because some scripts hold NUL bytes and one is
// built at 10 MB.
struct BadWord {
    const char* what;
    std::string script;
    std::string message;  // what standard error holds
};

// GoogleTest calls this to print a parameter. Only the case's name goes out, which keeps control
// bytes and the 10 MB script out of the test log.
void PrintTo(const BadWord& bad, std::ostream* os) {
    *os << bad.what;
}

class HostileWord : public RunnerFixture, public ::testing::WithParamInterface<BadWord> {};

// Whatever the word holds, the run must stop with status 2 before it leaves a data file. The
// message must show the bytes escaped, with no raw ESC reaching the terminal, and stay a single
// line under 400 bytes even for the huge word.
TEST_P(HostileWord, IsQuotedEscapedAndCutShort) {
    const BadWord& bad = GetParam();
    RunResult run = runScript(bad.script);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(bad.message), std::string::npos) << run.err;
    EXPECT_EQ(lines(run.err), 1u);
    EXPECT_LT(run.err.size(), 400u);
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos);
    EXPECT_TRUE(dataFiles().empty());
}

// HugeWord is 4 + 10 * 1048576 = 10485764 bytes long, and the message keeps its first 60: "tapp"
// and 56 x's. Scripts with a NUL pass their length explicitly (9, 25 and 20 bytes), since the
// constructor would otherwise stop at the NUL. Keep those counts in step when editing the text.
INSTANTIATE_TEST_SUITE_P(
    Table, HostileWord,
    ::testing::Values(
        BadWord{"HugeWord", "tapp" + std::string(10 << 20, 'x') + "\n",
                "unknown command 'tapp" + std::string(56, 'x') + "...' (10485764 bytes)"},
        BadWord{"TerminalEscape", "frames \x1b[2J\x1b]0;owned\x07\n",
                "N must be a whole number of at least 0, got '\\x1b[2J\\x1b]0;owned\\x07'"},
        BadWord{"NulByte", std::string("ta\0p 1 2\n", 9), "unknown command 'ta\\x00p'"},
        BadWord{"NotUtf8", "\xff\xfe\xc0\xaf 1\n", "unknown command '\\xff\\xfe\\xc0\\xaf'"},
        BadWord{"NulInASettingKey", std::string("setting level\0Save int 3\n", 25),
                "'setting': KEY must be free of NUL bytes, got 'level\\x00Save'"},
        BadWord{"NulInADumpFile", std::string("dump snap\0shot.json\n", 20),
                "'dump': FILE must be free of NUL bytes"}),
    [](const ::testing::TestParamInfo<BadWord>& param) { return std::string(param.param.what); });

TEST_F(HostileInput, ASnapshotIsValidJsonWhateverBytesItHolds) {
    RunResult run = runScript("setting \xff\xfe\xc0\xafSave int 1\nframes 1\ndump -\n");
    ASSERT_EQ(run.status, 0) << run.err;
    Json snap = snapshot(run.out);
    // Each of the four bytes that are not UTF-8 comes out as its own U+FFFD (EF BF BD), and the
    // valid "Save" after them is kept.
    EXPECT_EQ(snap["settings"]["\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDSave"].number, 1);
}

TEST_F(HostileInput, ARunWhoseSavesFailEndsWithItsOwnStatus) {
    // A saved level 1 whose goal is already met: continuing it passes the level, and the next
    // level is saved.
    std::filesystem::create_directories(dataDir());
    const std::string saved =
        "int levelSave 1\nint lvlTypeSave 1\nint scoreSave 30\nint goalSave 30\n"
        "int increaseSave 40\nfloat patienceSave 7\nfloat movementSave 5\nfloat spawnSave 3\n"
        "bool difficultySave false\n";
    writeFile("data/settings.txt", saved);
    const std::string script = "advance 5.2\ntap 240 255.5\ntap 240 80\nadvance 6\ndump -\n";

    // Another copy of the game holds the data folder.
    const int other = ::open(dataDir().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    // The lock stays with this descriptor, and O_CLOEXEC keeps the child from inheriting it.
    // LOCK_NB makes the test fail at once instead of hanging if the folder is already locked.
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    RunResult held = runScript(script);
    ::close(other);
    // The run plays its whole script and still writes the dump; the lost save shows only in the
    // message, the failure count and status 3.
    EXPECT_EQ(held.status, 3) << held.err;
    EXPECT_EQ(held.err, "settings: another copy of the game is using " + dataDir() +
                            "; this one plays without saving\n");
    Json snap = snapshot(held.out);
    EXPECT_EQ(snap["settingsFlushFailures"].number, 1);
    EXPECT_EQ(readFile("data/settings.txt"), saved);

    // On its own, the same run saves and ends well.
    RunResult alone = runScript(script);
    // Closing the descriptor released the lock, so the save goes through and the file now holds
    // level 2.
    EXPECT_EQ(alone.status, 0) << alone.err;
    EXPECT_EQ(snapshot(alone.out)["settingsFlushFailures"].number, 0);
    EXPECT_NE(readFile("data/settings.txt").find("int levelSave 2\n"), std::string::npos);
}

TEST_F(HostileInput, AnAssetsFolderThatDoesNotExistIsRefused) {
    RunResult run = runScript("frames 1\n", {"--assets", path("no-such-assets")});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err,
              "coffeeshop: the assets directory '" + path("no-such-assets") + "' does not exist\n");
    EXPECT_TRUE(dataFiles().empty());
}

}  // namespace
}  // namespace runner_test
