// The desktop program as a player meets it: no display, a screen smaller than the window asked
// for, the keys on an X display, and the sound of a played level captured through SDL's disk
// audio driver.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include "runner/Product.h"
#include "tests/runner/RunnerFixture.h"
#include "tests/runner/RunnerProcess.h"

namespace {

using runner_test::RunResult;
using runner_test::runToEnd;

class DesktopRunTest : public runner_test::RunnerFixture {
  protected:
    // The program with `env` (NAME=VALUE, or -NAME to remove) on top of this process's.
    RunResult run(std::vector<std::string> env, const std::vector<std::string>& args) {
        std::vector<std::string> all, set;
        for (const std::string& e : env) {
            if (e[0] == '-') {
                all.push_back("-u");
                all.push_back(e.substr(1));
            } else {
                set.push_back(e);
            }
        }
        all.insert(all.end(), set.begin(), set.end());  // env takes its options first
        all.push_back(COFFEESHOP_EXE);
        all.insert(all.end(), args.begin(), args.end());
        return runToEnd("/usr/bin/env", all, dir_);
    }
};

TEST_F(DesktopRunTest, WithoutADisplayTheWindowSaysSoAndPointsAtTheHeadlessDemo) {
    struct Case {
        std::vector<std::string> env;
        const char* reason;
    };
    const Case cases[] = {
        {{"-DISPLAY", "-WAYLAND_DISPLAY", "-SDL_VIDEODRIVER"}, "no display to open the window on"},
        {{"DISPLAY=:9999", "-WAYLAND_DISPLAY", "-SDL_VIDEODRIVER"},
         "cannot reach the display (DISPLAY=:9999"},
    };
    for (const Case& c : cases) {
        RunResult r = run(c.env, {"--mute", "--data-dir", dataDir()});
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("coffeeshop --headless --autoplay"), std::string::npos) << r.err;
        EXPECT_TRUE(dataFiles().empty()) << "nothing should be saved";
    }
    // Asking for the offscreen driver is still a window without a screen.
    RunResult r = run({"-DISPLAY", "SDL_VIDEODRIVER=offscreen"},
                      {"--mute", "--data-dir", dataDir(), "--screenshot-at", "0.1", "--screenshot",
                       path("shot.png")});
    EXPECT_EQ(r.status, 0) << r.err;
}

// Reads the width and height from a PNG file's header.
bool pngSize(const std::string& file, int& w, int& h) {
    unsigned char head[24];
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    w = (head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19];
    h = (head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23];
    return true;
}

// An X server of its own with one screen of the given size. Its display number is drawn at random
// from a high range, away from the low numbers that desktops and other tests take (X servers in
// other mount namespaces share the abstract sockets but not the lock files), and drawn again when
// it is taken.
class Xvfb {
  public:
    Xvfb(int width, int height) {
        std::random_device seed;
        std::uniform_int_distribution<int> number(300, 9000);
        for (int attempt = 0; attempt < 8 && display_.empty(); ++attempt)
            start(number(seed), width, height);
    }
    ~Xvfb() { stop(); }
    const std::string& display() const { return display_; }

  private:
    void start(int n, int width, int height) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 2);
            std::string display = ":" + std::to_string(n);
            std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
            std::string fd = std::to_string(fds[1]);
            // With -displayfd the server writes its number once it takes connections.
            // -noreset: the server must not start over (and write its number again, into a pipe
            // nobody reads) each time its last client leaves.
            execlp("Xvfb", "Xvfb", display.c_str(), "-displayfd", fd.c_str(), "-screen", "0",
                   screen.c_str(), "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char buffer[32] = {};
        ssize_t got = pid_ > 0 ? read(fds[0], buffer, sizeof buffer - 1) : 0;
        ready_ = fds[0];  // kept open while the server runs
        if (got > 0)
            display_ = std::string(":").append(buffer, std::strcspn(buffer, "\n"));
        else
            stop();  // the number was taken: the server gave up
    }
    void stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (ready_ >= 0) close(ready_);
        pid_ = -1;
        ready_ = -1;
    }

    pid_t pid_ = -1;
    int ready_ = -1;
    std::string display_;
};

TEST_F(DesktopRunTest, TheWindowIsNeverLargerThanTheScreensUsableArea) {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "no Xvfb";
    Xvfb x(1280, 800);
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    std::vector<std::string> env = {"DISPLAY=" + x.display(), "-WAYLAND_DISPLAY",
                                    "SDL_VIDEODRIVER=x11"};
    RunResult r = run(env, {"--scale", "3", "--mute", "--data-dir", dataDir(), "--screenshot-at",
                            "0.2", "--screenshot", path("big.png")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("--scale 3 (1440 x 960) does not fit the screen's usable area of 1280 x "
                         "800; using --scale 2"),
              std::string::npos)
        << r.err;
    int w = 0, h = 0;
    ASSERT_TRUE(pngSize(path("big.png"), w, h));
    EXPECT_EQ(w, 960);
    EXPECT_EQ(h, 640);

    // A scale that fits is kept, without a note.
    r = run(env, {"--scale", "2", "--mute", "--data-dir", dataDir(), "--screenshot-at", "0.2",
                  "--screenshot", path("fits.png")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("does not fit"), std::string::npos) << r.err;
    ASSERT_TRUE(pngSize(path("fits.png"), w, h));
    EXPECT_EQ(w, 960);

    // A screen smaller than the game itself: the largest 3:2 window it holds.
    Xvfb tiny(400, 300);
    ASSERT_FALSE(tiny.display().empty()) << "Xvfb did not start";
    r = run({"DISPLAY=" + tiny.display(), "-WAYLAND_DISPLAY", "SDL_VIDEODRIVER=x11"},
            {"--scale", "1", "--mute", "--data-dir", dataDir(), "--screenshot-at", "0.2",
             "--screenshot", path("tiny.png")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("usable area of 400 x 300; using a window of 400 x 266"),
              std::string::npos)
        << r.err;
    ASSERT_TRUE(pngSize(path("tiny.png"), w, h));
    EXPECT_EQ(w, 400);
    EXPECT_EQ(h, 266);
}

// What `command` prints on standard output.
std::string output(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
        pclose(p);
    }
    return out;
}

TEST_F(DesktopRunTest, TheWindowShowsTheGamesNameIconAndTheLaunchersClass) {
    if (std::system("{ command -v Xvfb && command -v xwininfo && command -v xprop; } >/dev/null") !=
        0)
        GTEST_SKIP() << "no Xvfb, xwininfo or xprop";
    Xvfb x(1280, 800);
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    // The window as X sees it: "Title": ("instance" "class").
    std::string wanted = std::string("\"") + product::kGameName + "\": (\"" + product::kAppId +
                         "\" \"" + product::kAppId + "\")";
    runner_test::RunnerProcess window(
        "/usr/bin/env",
        {"-u", "WAYLAND_DISPLAY", "DISPLAY=" + x.display(), "SDL_VIDEODRIVER=x11", COFFEESHOP_EXE,
         "--scale", "1", "--mute", "--data-dir", dataDir(), "--screenshot-at", "8", "--screenshot",
         path("shot.png")},
        dir_);
    // The name and class come with the window, the icon a moment later: wait for both. The window
    // stays eight seconds, so a loaded machine still finds it before it closes.
    std::string tree, id, icon;
    for (int i = 0; i < 200 && icon.find("Icon (64 x 64)") == std::string::npos; ++i) {
        usleep(50 * 1000);
        tree = output("xwininfo -display " + x.display() + " -root -tree 2>&1");
        std::size_t at = tree.find(wanted);
        if (at == std::string::npos) continue;
        // The line reads "0x200006 "Mug Haven": (...)": the window's id first.
        std::size_t line = tree.rfind('\n', at) + 1;
        id = tree.substr(line, at - line);
        icon = output("xprop -display " + x.display() + " -id " + id + " _NET_WM_ICON 2>&1");
    }
    ASSERT_FALSE(id.empty()) << tree << window.errors();
    EXPECT_NE(icon.find("Icon (64 x 64)"), std::string::npos) << id << ": " << icon.substr(0, 200);
    EXPECT_EQ(window.wait(), 0) << window.errors();
}

TEST_F(DesktopRunTest, ThePlayedLevelsMixStaysBelowFullScale) {
    // The window plays levels with the bot while SDL writes what the device would get to a file:
    // 32-bit float stereo frames at 44100 Hz. The script runs as fast as it can, so the sounds of
    // minutes of play pile up within a second of sound: a harder test than playing along.
    writeFile("levels.txt", "advance 1.5\nstart-normal\nautoplay 150\n");
    std::string capture = path("capture.raw");
    RunResult r = run({"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + capture},
                      {"--scale", "1", "--data-dir", dataDir(), "--script", "levels.txt",
                       "--screenshot", path("shot.png")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("level 2 passed"), std::string::npos) << r.out;

    std::ifstream in(capture, std::ios::binary);
    std::vector<float> samples;
    for (float v; in.read(reinterpret_cast<char*>(&v), sizeof v);) samples.push_back(v);
    ASSERT_GT(samples.size(), 2u * 4410) << "less than a tenth of a second was captured";
    float peak = 0;
    long overs = 0;
    for (float v : samples) {
        ASSERT_TRUE(std::isfinite(v));
        peak = std::max(peak, std::fabs(v));
        if (std::fabs(v) >= 1.0f) ++overs;
    }
    double peakDb = 20 * std::log10(std::max(peak, 1e-9f));
    std::printf("captured %.2f s of sound, peak %.2f dBFS\n", samples.size() / 2 / 44100.0, peakDb);
    EXPECT_GT(peak, 0.1f) << "the level was silent";
    EXPECT_LT(peakDb, 0.0) << overs << " samples at or above full scale";
}

// Escape, Space and P as a player presses them on an X display: in a level Space pauses, P resumes
// and Escape pauses again (each a Back in the recording, which replays headless to those states);
// Ctrl+Q ends the program as closing the window does.
TEST_F(DesktopRunTest, EscapeSpaceAndPPauseAndResumeALevelAndCtrlQQuits) {
    if (std::system("{ command -v Xvfb && command -v xdotool; } >/dev/null") != 0)
        GTEST_SKIP() << "no Xvfb or xdotool";
    Xvfb x(1280, 800);
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    writeFile("level.txt", "frames 1\nstart-normal\nframes 2\n");
    runner_test::RunnerProcess window(
        "/usr/bin/env",
        {"-u", "WAYLAND_DISPLAY", "DISPLAY=" + x.display(), "SDL_VIDEODRIVER=x11", COFFEESHOP_EXE,
         "--scale", "1", "--mute", "--seed", "5", "--data-dir", path("window-data"), "--script",
         "level.txt", "--record", path("keys.txt")},
        dir_);
    const std::string xdotool = "DISPLAY=" + x.display() + " xdotool ";
    std::string id;
    for (int i = 0; i < 200 && id.empty(); ++i) {
        usleep(50 * 1000);
        id = output(xdotool + "search --name '^" + product::kGameName + "$' 2>/dev/null");
        id = id.substr(0, id.find('\n'));
    }
    ASSERT_FALSE(id.empty()) << window.errors();
    // The three frames of the script are long over when the keys come; keys that came during it
    // would be ignored (a script's keys are the script's).
    usleep(1500 * 1000);
    for (const char* keys : {"space", "p", "Escape", "ctrl+q"}) {
        ASSERT_EQ(std::system((xdotool + "windowfocus --sync " + id + " key " + keys).c_str()), 0)
            << keys;
        usleep(300 * 1000);
    }
    ASSERT_EQ(window.wait(), 0) << window.errors();

    // A dump after each Back of the recording: the level as each key left it.
    std::string recording = readFile("keys.txt"), replay;
    int backs = 0;
    for (std::istringstream lines(recording); !lines.eof();) {
        std::string line;
        std::getline(lines, line);
        replay += line + "\n";
        if (line == "back") {
            ++backs;
            replay += "dump -\n";
        }
    }
    ASSERT_EQ(backs, 3) << recording;
    RunResult r = runScript(replay, {"--seed", "5"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<runner_test::Json> states = snapshots(r.out);
    ASSERT_EQ(states.size(), 3u) << r.out;
    const bool paused[] = {true, false, true};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(states[i]["scenes"][0].text, "GameplayScene") << i;
        EXPECT_EQ(states[i]["paused"].boolean, paused[i]) << i;
    }
}

}  // namespace
