// The runner driven through standard input, one command at a time, the way a bot drives it.
#include "tests/runner/RunnerFixture.h"

namespace runner_test {
namespace {

using RunnerInteractive = RunnerFixture;

TEST_F(RunnerInteractive, AnswersEachDumpBeforeTheNextCommand) {
    RunnerProcess runner(COFFEESHOP_EXE, {"--headless", "--script", "-", "--data-dir", dataDir()},
                         dir_);
    std::string line;
    runner.send("frames 3");
    runner.send("dump -");
    ASSERT_TRUE(runner.readLine(line)) << runner.errors();
    EXPECT_EQ(snapshot(line)["frame"].number, 3);

    // The title menu shows its buttons four seconds after the splash has handed over.
    runner.send("advance 6");
    runner.send("dump -");
    ASSERT_TRUE(runner.readLine(line)) << runner.errors();
    Json menu = snapshot(line);
    ASSERT_EQ(menu["scenes"].size(), 1u);
    EXPECT_EQ(menu["scenes"][0].text, "MainMenu");
    const Json* start = findNodeWithImage(menu["root"], "zu_menu_start.png");
    ASSERT_NE(start, nullptr) << line.substr(0, 400);
    ASSERT_TRUE(start->has("world"));
    double x = (*start)["world"][0].number, y = (*start)["world"][1].number;

    // A tap at the button's design point goes through the touch entries with y flipped; the top
    // button must answer it, not the one mirrored below.
    runner.send("tap " + std::to_string(x) + " " + std::to_string(y));
    runner.send("frames 1");
    runner.send("dump -");
    ASSERT_TRUE(runner.readLine(line)) << runner.errors();
    Json after = snapshot(line);
    ASSERT_EQ(after["scenes"].size(), 1u);
    EXPECT_EQ(after["scenes"][0].text, "DifficultySelect");

    // A bad line stops the run with its line number.
    runner.send("jump 3");
    EXPECT_EQ(runner.wait(), 2);
    EXPECT_NE(runner.errors().find("<stdin>:8: unknown command 'jump'"), std::string::npos)
        << runner.errors();
}

TEST_F(RunnerInteractive, EndOfInputEndsTheRun) {
    RunnerProcess runner(COFFEESHOP_EXE, {"--headless", "--script", "-", "--data-dir", dataDir()},
                         dir_);
    runner.send("frames 2 # two frames");
    runner.send("dump -");
    std::string line;
    ASSERT_TRUE(runner.readLine(line)) << runner.errors();
    EXPECT_EQ(snapshot(line)["frame"].number, 2);
    EXPECT_EQ(runner.wait(), 0);
}

}  // namespace
}  // namespace runner_test
