// The runner run to the end on script files: the snapshot it writes, bad scripts, expectations,
// settings, the lifecycle commands and determinism.
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "app/GlobalsTable.h"
#include "tests/runner/RunnerFixture.h"

namespace runner_test {
namespace {

using RunnerScript = RunnerFixture;

// Each node of a snapshot must carry all of these keys, whatever its type, so a reader can index
// them without asking first. Only presence is checked: a node that draws no picture still needs an
// "image" entry. A key added to the snapshot format is not covered until it is listed here.
const char* const kNodeKeys[] = {"type",  "class",   "image", "rect",     "text",    "pos",
                                 "world", "size",    "scale", "rotation", "flipX",   "visible",
                                 "shown", "opacity", "z",     "tag",      "actions", "children"};

// Walks the tree depth first through "children", so one call on the root covers the whole scene.
// The checks are EXPECTs, not ASSERTs: a node with a missing key is reported and the walk goes on
// to its siblings.
void expectWellFormedNode(const Json& node) {
    for (const char* key : kNodeKeys) EXPECT_TRUE(node.has(key)) << "node without " << key;
    EXPECT_EQ(node["pos"].size(), 2u);
    EXPECT_EQ(node["world"].size(), 2u);
    EXPECT_EQ(node["size"].size(), 2u);
    for (const Json& child : node["children"].items) expectWellFormedNode(child);
}

TEST_F(RunnerScript, SnapshotShowsTheSplashFirstAndTheTitleMenuAfterASecond) {
    RunResult run = runScript(
        "# the first frame puts the splash on stage\n"
        "frames 1\n"
        "dump first.json\n"
        "advance 1.5   # past the hand-over\n"
        "dump later.json\n");
    // Both snapshot files are read below, so a failed run ends the test here with the runner's own
    // message instead of confusing parse failures.
    ASSERT_EQ(run.status, 0) << run.err;

    Json first = snapshot(readFile("first.json"));
    EXPECT_EQ(first["frame"].number, 1);
    // One frame lasts 1/60 second, which has no exact binary value, hence the small tolerance.
    EXPECT_NEAR(first["time"].number, 1.0 / 60, 1e-9);
    EXPECT_FALSE(first["paused"].boolean);
    ASSERT_EQ(first["scenes"].size(), 1u);
    EXPECT_EQ(first["scenes"][0].text, "SplashScreen");
    EXPECT_EQ(first["root"]["type"].text, "Scene");
    expectWellFormedNode(first["root"]);
    const Json* logo = findNodeWithImage(first["root"], "Lumo.png");
    ASSERT_NE(logo, nullptr);
    EXPECT_NEAR((*logo)["world"][0].number, 240, 1e-3);
    EXPECT_NEAR((*logo)["world"][1].number, 160, 1e-3);
    EXPECT_EQ((*logo)["rect"].size(), 4u);
    EXPECT_GT((*logo)["size"][0].number, 0) << "image sizes come from the image files";
    EXPECT_EQ(first["audio"].kind, Json::Kind::Array);
    EXPECT_EQ(first["host"].kind, Json::Kind::Array);
    EXPECT_EQ(first["settings"].kind, Json::Kind::Object);
    // Every global of the game's table, and nothing else.
    for (const app::GameGlobal& global : app::gameGlobals())
        EXPECT_TRUE(first["globals"].has(global.name)) << global.name;
    // The loop shows that each name of the table is present; the equal count then rules out extra
    // ones. Together they need the table's names to be distinct.
    EXPECT_EQ(first["globals"].size(), app::gameGlobals().size());
    EXPECT_EQ(first["controller"]["assembledOrder"].size(), 6u);
    EXPECT_EQ(first["controller"]["placeTaken"].size(), 3u);
    // An ASSERT, because the next line indexes the third place.
    ASSERT_EQ(first["controller"]["placeOrders"].size(), 3u);
    EXPECT_EQ(first["controller"]["placeOrders"][2].size(), 6u);
    std::set<std::string> textures;
    for (const Json& t : first["textures"].items) textures.insert(t.text);
    EXPECT_TRUE(textures.count("Lumo.png"));

    Json later = snapshot(readFile("later.json"));
    // One frame for the first dump plus 1.5 seconds at 60 frames a second: 1 + 90 = 91.
    EXPECT_EQ(later["frame"].number, 91);
    ASSERT_EQ(later["scenes"].size(), 1u);
    EXPECT_EQ(later["scenes"][0].text, "MainMenu");
    EXPECT_TRUE(later["globals"]["preloaded"].boolean);
    // The sounds are preloaded on the hand-over frame, and every call carries its frame.
    int preloads = 0;
    for (const Json& call : later["audio"].items) {
        EXPECT_GE(call["frame"].number, 1);
        EXPECT_LE(call["frame"].number, 91);
        if (call["op"].text == "preload") ++preloads;
    }
    // Asks only for some preloads, so adding or removing a sound does not break the test.
    EXPECT_GT(preloads, 0);
    for (const Json& call : later["host"].items) {
        EXPECT_FALSE(call["method"].text.empty());
        EXPECT_TRUE(call.has("arg"));
    }
}

// One row of the table below. `what` also becomes the end of the test's name, so it must be unique
// and made of letters, digits or underscores.
struct BadScript {
    const char* what;
    const char* script;  // nullptr: the script file does not exist
    // A part of the expected error text, not the whole of it. It starts with the script's name and
    // line number where a line is at fault; comment lines and blank lines count towards that
    // number.
    const char* message;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const BadScript& bad, std::ostream* os) {
    *os << bad.what;
}

// Uses WithParamInterface rather than TestWithParam because RunnerFixture already brings in
// ::testing::Test, and a second copy of that base would make the class ambiguous.
class RunnerBadScript : public RunnerFixture, public ::testing::WithParamInterface<BadScript> {};

// Each bad script starts with a dump to standard output: nothing of a bad script may run.
const BadScript kBadScripts[] = {
    {"UnknownCommand", "dump -\n\ntapp 10 20\n",
     "script.txt:3: unknown command 'tapp' (expected one of: advance, frames, tap"},
    {"TooFewArguments", "dump -\n# a comment\ntap 10\n", "script.txt:3: 'tap' takes 2 arguments"},
    {"TooManyArguments", "dump -\nframes 1 2\n", "script.txt:2: 'frames' takes 1 argument"},
    {"NotANumber", "dump -\nadvance soon\n", "script.txt:2: 'advance': SECONDS must be a number"},
    {"NotAWholeNumber", "dump -\nframes 2.5\n", "script.txt:2: 'frames': N must be a whole number"},
    {"BadSettingType", "dump -\nsetting levelSave long 3\n", "script.txt:2: 'setting': TYPE"},
    {"BadBoolean", "dump -\nsetting difficultySave bool yes\n",
     "script.txt:2: 'setting': VALUE must be true or false"},
    {"ErrorAfterManyGoodLines", "frames 1\nframes 1\nframes 1\nframes 1\ndump -\ndrag 1 2 3\n",
     "script.txt:6: 'drag' takes 4 or 5 arguments"},
    {"TapTextQuoteLeftOpen", "dump -\ntap-text \"High Scores\n",
     "script.txt:2: 'tap-text': the double quote before TEXT is not closed"},
    {"TapTextEmpty", "dump -\ntap-text \"\"\n", "script.txt:2: 'tap-text': TEXT must not be empty"},
    {"TapImageCountedFromOne", "dump -\ntap-image zu_menu_start.png 0\n",
     "script.txt:2: 'tap-image': N must be a whole number of at least 1"},
    {"TapTextWithSpacesUnquoted", "dump -\ntap-text High Scores\n",
     "script.txt:2: 'tap-text': N must be a whole number of at least 1, got 'Scores' (usage: "
     "tap-text TEXT [N]); a TEXT with spaces goes in double quotes"},
    {"BackAnswerMisspelt", "dump -\nback use\n",
     "script.txt:2: 'back': the answer must be used or unused, got 'use'"},
    {"UnreadableFile", nullptr, "cannot read script 'script.txt'"},
};

// A script file is checked as a whole before its first command runs. That differs from commands on
// standard input, where the lines before a bad one have already been carried out.
TEST_P(RunnerBadScript, FailsWithTheLineAndRunsNothing) {
    const BadScript& bad = GetParam();
    RunResult run;
    if (bad.script) {
        run = runScript(bad.script);
    } else {
        // Names the script on the command line without writing it, so the runner meets a file that
        // is not there.
        run = runToEnd(COFFEESHOP_EXE,
                       {"--headless", "--script", "script.txt", "--data-dir", dataDir()}, dir_);
    }
    // Status 2 stands for a script or option that cannot be accepted; a script that is accepted
    // but fails while running ends with 1, as the tests below expect.
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(bad.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(dataFiles().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, RunnerBadScript, ::testing::ValuesIn(kBadScripts),
                         [](const ::testing::TestParamInfo<BadScript>& param) {
                             return std::string(param.param.what);
                         });

TEST_F(RunnerScript, ExpectSceneChecksTheRunningScreen) {
    RunResult good = runScript(
        "frames 2\nexpect-scene SplashScreen\nadvance 1.2\n"
        "expect-scene MainMenu\n");
    EXPECT_EQ(good.status, 0) << good.err;

    RunResult bad = runScript("frames 2\n\nexpect-scene MainMenu\ndump -\n");
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("script.txt:3:"), std::string::npos) << bad.err;
    // The message must name the scene that is running, not only the one that was expected.
    EXPECT_NE(bad.err.find("'SplashScreen'"), std::string::npos) << bad.err;
    EXPECT_EQ(bad.out, "") << "the script stops at the failed expectation";
}

// The title menu's buttons show after four seconds; About leads to a menu of three texts and a
// Back text.
TEST_F(RunnerScript, TapImageAndTapTextTapTheShownNodeOfThatPictureOrText) {
    // The splash takes about one second and the buttons four more, so 5.2 seconds leaves a small
    // margin. No frames command stands between a tap and its expect-scene: the tap commands
    // themselves must let the scene change happen.
    RunResult run = runScript(
        "advance 5.2\ntap-image zu_menu_about.png\nexpect-scene About\n"
        "tap-text \"High Scores\"\nexpect-scene HighScores\ntap-text Back 1\n"
        "expect-scene About\n");
    EXPECT_EQ(run.status, 0) << run.err;

    // Before the buttons show there is nothing with that picture: a clear failure, nothing tapped.
    RunResult early = runScript("advance 1.2\n\ntap-image zu_menu_about.png\ndump -\n");
    EXPECT_EQ(early.status, 1);
    // 1.2 seconds at 60 frames a second give the frame 72 in the message. The title menu is
    // already running then, but its buttons are not shown yet.
    EXPECT_NE(early.err.find("script.txt:3: no shown node has the image 'zu_menu_about.png' "
                             "(scene 'MainMenu', frame 72)"),
              std::string::npos)
        << early.err;
    EXPECT_EQ(early.out, "");

    // The optional number picks among several matches, counting from 1. About has a single Back,
    // so 1 works in the first script and 2 must fail rather than fall back to the first match.
    RunResult second = runScript("advance 5.2\ntap-image zu_menu_about.png\ntap-text Back 2\n");
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.err.find("script.txt:3: only 1 shown node has the text 'Back', not 2"),
              std::string::npos)
        << second.err;
}

// No frames command appears in the script, so the values must reach the file and the snapshot
// without a frame being run. The file is checked as text because its type words matter as well as
// its values.
TEST_F(RunnerScript, SettingWritesTheSettingsFileOfTheDataDirectory) {
    RunResult run = runScript(
        "setting levelSave int 3\n"
        "setting spawnSave float 2.5\n"
        "setting difficultySave bool true\n"
        "dump -\n");
    ASSERT_EQ(run.status, 0) << run.err;
    std::string file = readFile("data/settings.txt");
    EXPECT_NE(file.find("int levelSave 3"), std::string::npos) << file;
    EXPECT_NE(file.find("float spawnSave 2.5"), std::string::npos) << file;
    EXPECT_NE(file.find("bool difficultySave true"), std::string::npos) << file;
    Json snap = snapshot(run.out);
    EXPECT_EQ(snap["settings"]["levelSave"].number, 3);
    // 2.5 is exact in binary, so it survives the way through text and can be compared with ==.
    EXPECT_EQ(snap["settings"]["spawnSave"].number, 2.5);
    EXPECT_TRUE(snap["settings"]["difficultySave"].boolean);
}

TEST_F(RunnerScript, ASavedSettingIsReadAtTheNextLaunch) {
    // Two separate processes share the data directory of this test, so the value can only travel
    // through the settings file.
    ASSERT_EQ(runScript("setting highScore1Save int 1234\n").status, 0);
    RunResult second = runScript("dump -\n");
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(snapshot(second.out)["settings"]["highScore1Save"].number, 1234);
}

TEST_F(RunnerScript, BackgroundFreezesGameTimeUntilForeground) {
    RunResult run = runScript(
        "advance 1.5\n"
        "background\n"
        "dump -\n"
        "frames 30\n"
        "dump -\n"
        "foreground\n"
        "frames 1\n"
        "dump -\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // The three dumps all go to standard output and are split into one snapshot each, in script
    // order.
    std::vector<Json> dumps = snapshots(run.out);
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_TRUE(dumps[0]["paused"].boolean);
    EXPECT_TRUE(dumps[0]["globals"]["isPaused"].boolean);
    // The frame counter goes on in the background while game time stands still, so frame / 60 is
    // not the game time once a run has been in the background.
    EXPECT_EQ(dumps[1]["frame"].number, dumps[0]["frame"].number + 30);
    // Exact equality is right here: with nothing added to the time, there is no rounding to allow
    // for.
    EXPECT_EQ(dumps[1]["time"].number, dumps[0]["time"].number);
    EXPECT_FALSE(dumps[2]["paused"].boolean);
    EXPECT_FALSE(dumps[2]["globals"]["isPaused"].boolean);
    EXPECT_GT(dumps[2]["time"].number, dumps[1]["time"].number);
    std::vector<std::string> music;
    for (const Json& call : dumps[2]["audio"].items)
        if (call["op"].text == "pauseMusic" || call["op"].text == "resumeMusic")
            music.push_back(call["op"].text);
    // Compares the whole sequence, so a second pause or a resume that comes first fails too. The
    // last dump must still list the pause made before the first dump: dumping does not empty the
    // audio log.
    EXPECT_EQ(music, (std::vector<std::string>{"pauseMusic", "resumeMusic"}));
}

TEST_F(RunnerScript, TheSeedDecidesTheRun) {
    // Customers and their orders are drawn at random in the shop.
    const char* script =
        "frames 1\n"
        "start-normal\n"
        "advance 15\n"
        "tap 240 160\n"
        "drag 100 100 300 200 5\n"
        "advance 5\n"
        "dump -\n";
    // Two runs with one seed must give the same output byte for byte; the third run shows that the
    // seed is really used, since a runner that ignored it would pass the first comparison.
    RunResult a = runScript(script, {"--seed", "42"});
    RunResult b = runScript(script, {"--seed", "42"});
    RunResult c = runScript(script, {"--seed", "43"});
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    ASSERT_EQ(c.status, 0) << c.err;
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out, c.out);
}

// The pictures' scale changes no point of the game: every snapshot of a run is the same at 1x,
// 2x and 4x but for the field naming the scale (and the scale must be one pictures come in).
TEST_F(RunnerScript, SnapshotsAreTheSameAtEveryContentScale) {
    const char* script =
        "frames 1\n"
        "dump -\n"
        "start-normal\n"
        "advance 15\n"
        "drag 460 133 130 245 5\n"
        "advance 3\n"
        "dump -\n";
    std::vector<std::string> outs;
    for (const char* scale : {"1", "2", "4"}) {
        RunResult run = runScript(script, {"--seed", "42", "--content-scale", scale});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "") << "at " << scale << "x";
        // The closing comma belongs to the search text, so the scale is matched as a whole number
        // and not as the start of a longer one.
        const std::string field = std::string("\"contentScale\":") + scale + ",";
        size_t at = 0, found = 0;
        while ((at = run.out.find(field, at)) != std::string::npos) {
            // The search goes on from the same position, because the text behind the removed field
            // has moved up to it.
            run.out.replace(at, field.size(), "");
            ++found;
        }
        // The script dumps twice, so the field must turn up twice. Without this count, a renamed
        // field would stay in the text and show only as an unexplained difference between the
        // outputs.
        EXPECT_EQ(found, 2u) << run.out.substr(0, 200);
        outs.push_back(run.out);
    }
    EXPECT_EQ(outs[0], outs[1]);
    EXPECT_EQ(outs[0], outs[2]);
    // One value between the allowed ones, one below, one above and one that is not a number; each
    // is refused before the script's dump matters.
    for (const char* bad : {"3", "0", "8", "x"}) {
        RunResult run = runScript("dump -\n", {"--content-scale", bad});
        EXPECT_EQ(run.status, 2) << bad;
        EXPECT_NE(run.err.find("--content-scale needs 1, 2 or 4"), std::string::npos) << run.err;
    }
}

// A command that starts a new run, with the difficulty it must set. `hard` also supplies the
// test's name.
struct ControllerCommand {
    const char* command;
    bool hard;
};

class RunnerControllerCommand : public RunnerFixture,
                                public ::testing::WithParamInterface<ControllerCommand> {};

TEST_P(RunnerControllerCommand, StartsARunInTheShop) {
    // The first frame puts a scene on stage before the command asks for another one; the two
    // frames after it let the change to the shop take place.
    RunResult run = runScript(std::string("frames 1\n") + GetParam().command +
                              "\nframes 2\nexpect-scene GameplayScene\ndump -\n");
    ASSERT_EQ(run.status, 0) << run.err;
    Json snap = snapshot(run.out);
    EXPECT_EQ(snap["globals"]["currentLevel"].number, 1);
    EXPECT_EQ(snap["globals"]["isHard"].boolean, GetParam().hard);
}

TEST_F(RunnerScript, ContinueResumesTheRunTheSettingsHold) {
    RunResult run = runScript(
        "setting levelSave int 3\n"
        "setting lvlTypeSave int 3\n"
        "setting scoreSave int 250\n"
        "setting goalSave int 300\n"
        "setting increaseSave int 120\n"
        "setting spawnSave float 2.5\n"
        "setting patienceSave float 6.5\n"
        "setting movementSave float 2.75\n"
        "setting difficultySave bool false\n"
        "frames 1\n"
        "continue\n"
        "frames 2\n"
        "expect-scene GameplayScene\n"
        "dump -\n");
    ASSERT_EQ(run.status, 0) << run.err;
    Json snap = snapshot(run.out);
    const Json& globals = snap["globals"];
    EXPECT_EQ(globals["currentLevel"].number, 3);
    EXPECT_EQ(globals["score"].number, 250);
    EXPECT_EQ(globals["goalScore"].number, 300);
    EXPECT_EQ(globals["spawnRate"].number, 2.5);
    EXPECT_EQ(globals["patience"].number, 6.5);
    EXPECT_FALSE(globals["isHard"].boolean);
}

void PrintTo(const ControllerCommand& c, std::ostream* os) {
    *os << c.command;
}

INSTANTIATE_TEST_SUITE_P(Commands, RunnerControllerCommand,
                         ::testing::Values(ControllerCommand{"start-normal", false},
                                           ControllerCommand{"start-hard", true}),
                         [](const ::testing::TestParamInfo<ControllerCommand>& param) {
                             // The command itself cannot serve as the name, because its hyphen is
                             // not allowed in a test name.
                             return std::string(param.param.hard ? "Hard" : "Normal");
                         });

TEST_F(RunnerScript, ScriptsSavedWithCarriageReturnsAndAByteOrderMarkRun) {
    // The byte order mark is a literal of its own on purpose. Joined to the next one, the escape
    // \xBF would also take in the "f" of "frames", which is a hexadecimal digit. The line holding
    // only a carriage return must count as blank.
    RunResult run = runScript(
        "\xEF\xBB\xBF"
        "frames 2\r\n\r\ndump -\r\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(snapshot(run.out)["frame"].number, 2);
}

TEST_F(RunnerScript, ADumpThatCannotBeWrittenFails) {
    RunResult run = runScript("frames 1\ndump no-such-dir/snap.json\n");
    // The line is well formed and the missing directory is found only when the dump runs, hence
    // status 1 and not 2.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("script.txt:2: cannot write the snapshot"), std::string::npos)
        << run.err;
}

TEST_F(RunnerScript, WithoutADataDirectoryItLeavesNoFilesBehind) {
    // The default data directory is a fresh temporary one, removed at the end.
    std::string tmp = path("tmp");
    ASSERT_EQ(mkdir(tmp.c_str(), 0755), 0);
    writeFile("script.txt", "setting levelSave int 2\nframes 2\n");
    // Goes through the shell to set TMPDIR for this one process and to start it in the test's
    // directory, where script.txt is found by its bare name. The quotes keep paths with spaces
    // whole. The script's setting makes sure that there is something to clean up.
    std::string cmd = "cd '" + dir_ + "' && TMPDIR='" + tmp + "' '" + COFFEESHOP_EXE +
                      "' --headless --script script.txt";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_TRUE(std::filesystem::is_empty(tmp));
}

}  // namespace
}  // namespace runner_test
