// The real coffeeshop window on SDL's offscreen driver: screenshots checked by pixels against the
// snapshot of the same frame, and a recorded window session replayed headless to the same state.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/gles/ScenePixels.h"
#include "tests/runner/RunnerFixture.h"

namespace {

using runner_test::Json;
using runner_test::RunResult;
using runner_test::runToEnd;

// Each test starts the real program as a separate process and judges it by its exit status, its
// error output and the files it leaves in dir_.
class WindowRunTest : public runner_test::RunnerFixture {
  protected:
    // Runs the window (scale 1) on `script`, leaving a screenshot in shot.png.
    RunResult runWindow(const std::string& script, std::vector<std::string> extra = {}) {
        // The script and the screenshot have relative names, so the process must work in dir_,
        // where path() and readFile() look for them.
        writeFile("window-script.txt", script);
        std::vector<std::string> args = {"--scale",           "1",        "--data-dir",
                                         path("window-data"), "--script", "window-script.txt",
                                         "--screenshot",      "shot.png"};
        args.insert(args.end(), extra.begin(), extra.end());
        return runToEnd(COFFEESHOP_EXE, args, dir_);
    }

    // Every named image must show its own colours where its first node is.
    void expectPicturesInPlace(const std::string& dumpName,
                               const std::vector<std::string>& images) {
        // The snapshot and the screenshot must show the same frame. The scripts therefore end with
        // their dump, as the screenshot is taken when the script is over.
        Json snap = snapshot(readFile(dumpName));
        glestest::ScenePixels pixels(path("shot.png"), snap, ASSETS_DIR);
        ASSERT_TRUE(pixels.loaded()) << "no screenshot";
        for (const std::string& image : images) {
            std::vector<int> nodes = pixels.nodesWithImage(image);
            ASSERT_FALSE(nodes.empty()) << image << " is not drawn in the snapshot";
            glestest::Match m = pixels.check(nodes[0]);
            // A share means little on a few points, so at least 12 must be visible. At that
            // minimum 11 have to match, since 10 / 12 = 0.83 is below 0.9.
            EXPECT_GE(m.samples, 12) << image << ": too little of it is visible to check";
            EXPECT_GE(m.share(), 0.9) << image << ": " << m.matches << " of " << m.samples
                                      << " sample points show the image's colours";
        }
    }
};

TEST_F(WindowRunTest, TheTitleMenuShowsItsPicturesWhereTheirNodesAre) {
    // Checking the scene before the dump tells a start-up that took too long apart from pictures
    // that are out of place.
    RunResult r = runWindow("advance 5.5\nexpect-scene MainMenu\ndump menu.json\n");
    ASSERT_EQ(r.status, 0) << r.err;
    expectPicturesInPlace(
        "menu.json", {"zu_title.png", "zu_menu_bg.png", "zu_menu_start.png", "zu_menu_about.png"});
}

TEST_F(WindowRunTest, AShopLevelShowsItsStationsWhereTheirNodesAre) {
    RunResult r = runWindow(
        "advance 1.5\nstart-normal\nadvance 4\nexpect-scene GameplayScene\ndump shop.json\n");
    ASSERT_EQ(r.status, 0) << r.err;
    expectPicturesInPlace("shop.json", {"zu_bg_shop1.png", "ob_counter.png", "machine_left.png",
                                        "cups_stack.png", "ob_trash.png"});
}

// The script mixes touches with fractional coordinates, a stored setting, a scene change and a
// pause, so that the replay has to reproduce each of these kinds of input.
TEST_F(WindowRunTest, ARecordedWindowSessionReplaysHeadlessToTheSameSnapshot) {
    // Menu, a level started, stations tapped, an order dragged, the app sent away and back.
    const std::string script =
        "setting highScore1Save int 500\n"
        "advance 5.2\n"
        "tap 240 255\n"
        "advance 1\n"
        "start-normal\n"
        "advance 6\n"
        "tap 460 133\n"
        "advance 0.3\n"
        "tap 330 148.5\n"
        "advance 0.5\n"
        "background\n"
        "advance 1\n"
        "foreground\n"
        "drag 250 105 210 250 12\n"
        "down 3 100 100\n"
        "move 3 101.5 99.25\n"
        "advance 0.25\n"
        "up 3 101.5 99.25\n"
        "advance 2\n"
        "dump window.json\n";
    // Both runs need the same seed, or random choices in the level would differ.
    RunResult w = runWindow(script, {"--seed", "42", "--record", "session.txt"});
    ASSERT_EQ(w.status, 0) << w.err;
    std::string recording = readFile("session.txt");
    // Each pattern starts with a newline, so it matches at the start of a line and not inside
    // another command. The header line guarantees a newline before the first command.
    for (const char* line :
         {"\ndown ", "\nmove ", "\nup ", "\nframes ", "\nbackground\n", "\nforeground\n",
          "\nstart-normal\n", "\nsetting highScore1Save int 500\n"})
        EXPECT_NE(recording.find(line), std::string::npos) << "no" << line << "in:\n" << recording;

    // The added dump has a name of its own, so the replay leaves the window's snapshot in place
    // for the comparison.
    writeFile("session.txt", recording + "dump replay.json\n");
    // The headless run has its own data directory, so the high score of 500 must come from the
    // recorded setting and not from a file the window run saved.
    RunResult h = runToEnd(COFFEESHOP_EXE,
                           {"--headless", "--script", "session.txt", "--seed", "42", "--data-dir",
                            path("headless-data")},
                           dir_);
    ASSERT_EQ(h.status, 0) << h.err;
    std::string inWindow = readFile("window.json"), replayed = readFile("replay.json");
    // Two empty files would compare equal, so the window's dump must have content, and its first
    // scene must be the level and not the menu.
    ASSERT_FALSE(inWindow.empty());
    EXPECT_EQ(snapshot(inWindow)["scenes"][0].text, "GameplayScene");
    EXPECT_EQ(inWindow, replayed);
}

// /dev/full can be opened, but writes to it fail with "No space left on device", so the error
// appears while writing and not on opening. In the first round --screenshot is given twice, and
// the message expected below requires the later value to win.
TEST_F(WindowRunTest, AScreenshotOrARecordingOntoAFullDiskFails) {
    writeFile("window-script.txt", "frames 2\n");
    for (const char* option : {"--screenshot", "--record"}) {
        SCOPED_TRACE(option);
        // The screenshot ends the run after the script (and onto /dev/full fails itself).
        RunResult r =
            runToEnd(COFFEESHOP_EXE,
                     {"--scale", "1", "--data-dir", path("window-data"), "--script",
                      "window-script.txt", "--screenshot", "shot.png", option, "/dev/full"},
                     dir_);
        // Status 1 stands for output that could not be written; a wrong assets folder gives 2 in
        // the next test.
        EXPECT_EQ(r.status, 1);
        const std::string what = std::string(option) == "--record" ? "recording" : "screenshot";
        EXPECT_NE(r.err.find("coffeeshop: cannot write the " + what +
                             " '/dev/full': No space left on device\n"),
                  std::string::npos)
            << r.err;
    }
}

// The window and the headless run must refuse the folder alike: status 2 and the same message. The
// whole error output is compared, so one extra line would fail the test.
TEST_F(WindowRunTest, AnAssetsFolderThatDoesNotExistIsRefusedAsHeadless) {
    writeFile("window-script.txt", "frames 2\n");
    for (bool headless : {false, true}) {
        std::vector<std::string> args = {"--data-dir", path("window-data"),
                                         "--script",   "window-script.txt",
                                         "--assets",   path("no-assets")};
        // Inserted at the front so that it does not come between an option and its value.
        if (headless) args.insert(args.begin(), "--headless");
        RunResult r = runToEnd(COFFEESHOP_EXE, args, dir_);
        EXPECT_EQ(r.status, 2) << headless;
        EXPECT_EQ(r.err,
                  "coffeeshop: the assets directory '" + path("no-assets") + "' does not exist\n");
    }
}

}  // namespace
