// The window's interactive path end to end: mouse buttons, a held second finger and focus changes
// arrive as SDL events while the fixed-step loop runs on wall time; the recording of what happened
// replays headless to the snapshot the window ended with.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "inspect/HostCallLog.h"
#include "inspect/Snapshot.h"
#include "runner/window/WindowSession.h"
#include "tests/runner/RunnerProcess.h"

namespace {

namespace fs = std::filesystem;

// Queues hand-built SDL events on timers, runs a real WindowSession against them, then judges the
// run by the files and snapshot it leaves. pushLater puts each event into SDL's queue once its
// delay is up, so the session meets it as it would real input. The first test hands the session's
// recording to a headless process and compares the two snapshots. The second runs two sessions in
// turn on one data folder, so the later one starts from what the earlier one saved. Timers have to
// be armed before the session runs, and each list ends with a quit.
struct TimedEvent {
    Uint32 atMs;
    SDL_Event event;
};

SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}
SDL_Event quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}

// SDL calls this on its timer thread; pushing from there is allowed, and the queue takes its own
// copy of the event. Returning 0 cancels the timer, so each event arrives once.
Uint32 pushLater(Uint32, void* param) {
    SDL_PushEvent(&static_cast<TimedEvent*>(param)->event);
    return 0;
}

// A file that cannot be opened reads as an empty string instead of throwing.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(InteractiveSessionTest, MouseAndFocusInputReplaysHeadlessToTheSameSnapshot) {
    char tmpl[] = "/tmp/coffeeshop-interactive-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string dir = tmpl;

    runner::Options options;
    options.scale = 1;
    options.mute = true;
    options.seed = 11;
    options.assetsDir = ASSETS_DIR;
    options.dataDir = dir + "/window-data";
    options.record = dir + "/session.txt";

    // Window coordinates at scale 1 are surface pixels: y down.
    static TimedEvent events[] = {
        {5600, mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 240, 120)},
        {5650, mouseMotion(243, 121)},
        {5700, mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 243, 121)},
        {6200, mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 400, 300)},
        {6250, mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 60, 40)},
        {6300, mouseMotion(90, 41)},
        {6350, mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 90, 41)},
        {6400, mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 400, 300)},
        {6500, windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)},
        {6550, windowEvent(SDL_WINDOWEVENT_MINIMIZED)},  // the same transition: no second pause
        {7000, windowEvent(SDL_WINDOWEVENT_RESTORED)},
        {7050, windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
        {7600, quit()},
    };
    // Each timer keeps a pointer into the array, which is static so that its elements outlive the
    // timers. The delays count from here, so the session's start-up uses up part of them.
    for (TimedEvent& e : events)
        ASSERT_NE(SDL_AddTimer(e.atMs, pushLater, &e), 0) << SDL_GetError();

    window::WindowSession session(options);
    ASSERT_EQ(session.run(), 0);
    std::string inWindow = session.finalSnapshot() + "\n";

    std::string recording = readAll(options.record);
    // The search moves on by one character, not by the length of the match: two matching lines in
    // a row share the newline between them, and skipping past it would miss the second.
    auto count = [&](const std::string& what) {
        size_t n = 0;
        for (size_t at = recording.find(what); at != std::string::npos;
             at = recording.find(what, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("\ndown 1 "), 2u) << recording;
    // Recorded points have y up, so the press at window y 300 becomes 320 - 300 = 20. The left
    // button's drag in between must not move or lift this finger.
    EXPECT_EQ(count("\ndown 2 400 20\n"), 1u) << recording;
    EXPECT_EQ(count("\nup 2 400 20\n"), 1u) << recording;
    EXPECT_EQ(count("\nbackground\n"), 1u) << recording;
    EXPECT_EQ(count("\nforeground\n"), 1u) << recording;

    // The temporary stream closes at the end of the statement, so the added command is on disk
    // before the child process reads the script.
    std::ofstream(options.record, std::ios::app) << "dump " << dir << "/replay.json\n";
    // The replay needs the window's seed, 11, and a data folder of its own: sharing the window's
    // would let it start from what that run had saved.
    runner_test::RunResult h =
        runner_test::runToEnd(COFFEESHOP_EXE,
                              {"--headless", "--script", options.record, "--seed", "11", "--assets",
                               ASSETS_DIR, "--data-dir", dir + "/headless-data"},
                              dir);
    ASSERT_EQ(h.status, 0) << h.err;
    EXPECT_EQ(inWindow, readAll(dir + "/replay.json"));

    std::error_code ec;
    fs::remove_all(dir, ec);
}

SDL_Event key(SDL_Keycode sym) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = sym;
    return e;
}

TEST(InteractiveSessionTest, TheSoundKeysAreKeptForTheNextRunApartFromTheGamesSettings) {
    char tmpl[] = "/tmp/coffeeshop-keys-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string dir = tmpl;
    runner::Options options;
    options.scale = 1;
    options.assetsDir = ASSETS_DIR;
    options.dataDir = dir;
    // The lambda has to return void because ASSERT leaves it with a plain return. The vectors
    // passed in must not grow once the timers are armed, since that could move the elements.
    auto play = [&](std::vector<TimedEvent>& events) {
        for (TimedEvent& e : events)
            ASSERT_NE(SDL_AddTimer(e.atMs, pushLater, &e), 0) << SDL_GetError();
        window::WindowSession session(options);
        ASSERT_EQ(session.run(), 0);
    };

    // Three steps down, then louder once, then the sound off.
    static std::vector<TimedEvent> first = {
        {300, key(SDLK_MINUS)},  {350, key(SDLK_KP_MINUS)}, {400, key(SDLK_MINUS)},
        {450, key(SDLK_EQUALS)}, {500, key(SDLK_m)},        {1600, quit()},
    };
    play(first);
    // The volume goes 100, 90, 80, 70 and back up to 80. Muting is stored apart from it, so the
    // level survives for the next run.
    EXPECT_EQ(readAll(dir + "/desktop.txt"),
              "# coffeeshop window settings (the game's own are in settings.txt)\n"
              "volume = 80\nmuted = true\n");
    std::string gameSettings = readAll(dir + "/settings.txt");
    EXPECT_EQ(gameSettings.find("volume"), std::string::npos) << gameSettings;
    EXPECT_EQ(gameSettings.find("muted"), std::string::npos) << gameSettings;

    // The next run starts from there: M brings the sound back, + raises it.
    static std::vector<TimedEvent> second = {
        {300, key(SDLK_m)}, {350, key(SDLK_PLUS)}, {400, key(SDLK_KP_PLUS)}, {1000, quit()}};
    play(second);
    // From the saved 80, two steps up give 100.
    EXPECT_EQ(readAll(dir + "/desktop.txt"),
              "# coffeeshop window settings (the game's own are in settings.txt)\n"
              "volume = 100\nmuted = false\n");

    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
