// The window runner's parts that need no window: fixed steps from wall time, pointer events as
// touches, what the keys do, the session recording, and where data and assets are found.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runner/window/SessionRecorder.h"
#include "runner/window/TouchInput.h"
#include "runner/window/UserPaths.h"
#include "runner/window/WindowKeys.h"

namespace {

namespace fs = std::filesystem;
using window::TouchInput;

// Feeds hand-built events, frames and environment values straight into the runner's parts and
// compares exactly what comes out. For touches, the fixture's helpers build an SDL event,
// TouchInput handles it at once, and its callback appends a Touch to a list, so a test checks
// order, finger ids and places in a single comparison. The recorder tests write a session file and
// read the text back. The path tests change process-wide environment variables, which their
// fixture saves first and puts back afterwards. The key tests are a table of key presses and
// expected actions.
struct Touch {
    TouchInput::Phase phase;
    int id;
    float x, y;
    // Coordinates are compared exactly, without a tolerance. That works because the expected
    // values, such as 1.375, have an exact float form.
    bool operator==(const Touch& o) const {
        return phase == o.phase && id == o.id && x == o.x && y == o.y;
    }
};
// Lets a failed comparison print readable touches. The names are indexed by the phase's number, so
// their order has to follow the enumerators of TouchInput::Phase.
std::ostream& operator<<(std::ostream& os, const Touch& t) {
    const char* names[] = {"down", "move", "up"};
    return os << names[int(t.phase)] << " " << t.id << " " << t.x << " " << t.y;
}

class TouchInputTest : public ::testing::Test {
  protected:
    using P = TouchInput::Phase;
    // The callback captures this and fills touches_, which is declared later and so constructed
    // later. It may therefore run only from handle, never while input_ is being constructed.
    TouchInput input_{[this](P phase, int id, eng::Point p) {
        touches_.push_back({phase, id, p.x, p.y});
    }};
    std::vector<Touch> touches_;
    window::PointerMapping map_;  // 480 x 320 window: one pixel per point

    // The default mouse id 0 stands for an ordinary mouse; a test passes SDL_TOUCH_MOUSEID to
    // imitate the mouse events SDL makes out of touches.
    void button(Uint32 type, Uint8 which, int x, int y, Uint32 mouse = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = which;
        e.button.which = mouse;
        e.button.x = x;
        e.button.y = y;
        input_.handle(e, map_);
    }
    void motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        input_.handle(e, map_);
    }
    // SDL gives finger positions as fractions of the window, so 0.5, 0.5 lands on 240, 160 in the
    // 480 x 320 window.
    void finger(Uint32 type, SDL_FingerID id, float nx, float ny) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = nx;
        e.tfinger.y = ny;
        input_.handle(e, map_);
    }
};

// The release carries its own position: the finger goes up at 120, 70 although the last move was
// to 110, 60, and no extra move is reported.
TEST_F(TouchInputTest, TheLeftButtonIsOneFinger) {
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50);
    motion(110, 60);
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 120, 70);
    motion(130, 80);  // no button held: no touch
    EXPECT_EQ(touches_, (std::vector<Touch>{
                            {P::Down, 1, 100, 50}, {P::Move, 1, 110, 60}, {P::Up, 1, 120, 70}}));
}

TEST_F(TouchInputTest, TheRightButtonHoldsASecondFingerBesideTheFirst) {
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 400, 300);
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 300);
    EXPECT_EQ(input_.fingersDown(), 2);
    motion(50, 300);  // moves finger 1 only
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 50, 300);
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 50, 300);  // lifts where it was held
    EXPECT_EQ(touches_, (std::vector<Touch>{{P::Down, 2, 400, 300},
                                            {P::Down, 1, 100, 300},
                                            {P::Move, 1, 50, 300},
                                            {P::Up, 1, 50, 300},
                                            {P::Up, 2, 400, 300}}));
    EXPECT_EQ(input_.fingersDown(), 0);
}

// The modifier state is global to SDL, so it is set before each press and cleared again, also at
// the end, to keep later tests from seeing Ctrl held. Only the press matters: releasing the button
// leaves finger 2 down, and a plain click in between is finger 1. The second Ctrl-click lifts
// finger 2 at 400, 20, where it was pinned, not at 200, 200, and puts no new finger down.
TEST_F(TouchInputTest, CtrlClickPinsTheSecondFingerUntilTheNextCtrlClick) {
    SDL_SetModState(KMOD_LCTRL);
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 400, 20);
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 400, 20);
    SDL_SetModState(KMOD_NONE);
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 20);
    SDL_SetModState(KMOD_LCTRL);
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 200, 200);
    SDL_SetModState(KMOD_NONE);
    EXPECT_EQ(
        touches_,
        (std::vector<Touch>{
            {P::Down, 2, 400, 20}, {P::Down, 1, 10, 20}, {P::Up, 1, 10, 20}, {P::Up, 2, 400, 20}}));
}

// Touch screen fingers get ids from 3 up, leaving 1 and 2 to the mouse. Finger 77 becomes 3 and
// finger 12 becomes 4; once 77 lifts, finger 99 gets 3 while 4 is still in use.
TEST_F(TouchInputTest, TouchScreenFingersAreRealFingersAndTheirMouseEchoIsIgnored) {
    finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f);
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 240, 160, SDL_TOUCH_MOUSEID);
    finger(SDL_FINGERDOWN, 12, 0.25f, 0.25f);
    finger(SDL_FINGERMOTION, 77, 0.75f, 0.5f);
    finger(SDL_FINGERUP, 77, 0.75f, 0.5f);
    finger(SDL_FINGERDOWN, 99, 0.0f, 1.0f);  // takes the id that was freed
    EXPECT_EQ(touches_, (std::vector<Touch>{{P::Down, 3, 240, 160},
                                            {P::Down, 4, 120, 80},
                                            {P::Move, 3, 360, 160},
                                            {P::Up, 3, 360, 160},
                                            {P::Down, 3, 0, 320}}));
}

TEST_F(TouchInputTest, WindowPositionsMapThroughTheLetterboxOntoTheSurface) {
    struct Case {
        int windowW, windowH, outputW, outputH;
        int x, y;
        float surfaceX, surfaceY;
    };
    // In the wide case the scale is 1 and the bar is (960 - 480) / 2 = 240 pixels, so x 100 gives
    // -140 and clamps to 0. In the last case the scale is 3: 4 / 3 = 1.333 rounds to 11/8 = 1.375,
    // and 5 / 3 = 1.667 to 13/8 = 1.625.
    const Case cases[] = {
        {960, 640, 960, 640, 480, 320, 240, 160},    // scale 2
        {960, 320, 960, 320, 240, 0, 0, 0},          // wide: the game starts 240 px in
        {960, 320, 960, 320, 100, 100, 0, 100},      // a click in the bar clamps to the edge
        {480, 320, 960, 640, 240, 160, 240, 160},    // high-density output
        {1440, 960, 1440, 960, 4, 5, 1.375, 1.625},  // kept to 1/8 pixel
    };
    for (const Case& c : cases) {
        touches_.clear();
        map_.windowWidth = c.windowW;
        map_.windowHeight = c.windowH;
        map_.outputWidth = c.outputW;
        map_.outputHeight = c.outputH;
        // The letterbox is fitted to the output's pixels, not the window's size; the two differ on
        // a high-density display, where a position is first scaled from window to output.
        map_.box = eng::Letterbox::fit(c.outputW, c.outputH);
        button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, c.x, c.y);
        // The release frees finger 1, so that the next case's press counts as a new touch.
        button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, c.x, c.y);
        ASSERT_EQ(touches_.size(), 2u);
        EXPECT_EQ(touches_[0], (Touch{P::Down, 1, c.surfaceX, c.surfaceY}))
            << c.windowW << "x" << c.windowH << " at " << c.x << "," << c.y;
    }
}

TEST(SessionRecorderTest, WritesFramesBetweenInputsAndTheTail) {
    fs::path file = fs::temp_directory_path() / "coffeeshop-record-test.txt";
    {
        // The inner scope destroys the recorder before the file is read back.
        window::SessionRecorder rec;
        std::string error;
        ASSERT_TRUE(rec.open(file.string(), " --seed 5", error)) << error;
        for (int i = 0; i < 3; ++i) rec.frameRan();
        rec.touch("down", 1, {100.125f, 200.5f});
        rec.touch("move", 1, {101, 199});
        rec.frameRan();
        rec.command("background");
        // No input follows these frames, so it takes finish to write their count as the last line.
        for (int i = 0; i < 60; ++i) rec.frameRan();
        rec.finish();
    }
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string body = text.str();
    ASSERT_EQ(body.substr(0, 1), "#");
    EXPECT_NE(body.find("--seed 5"), std::string::npos);
    // The first line is a header and is skipped. Frames are counted up and written as one line
    // before the next input; the move follows the touch within the same frame, so no "frames 0"
    // stands between them.
    EXPECT_EQ(body.substr(body.find('\n') + 1),
              "frames 3\ndown 1 100.125 200.5\nmove 1 101 199\nframes 1\nbackground\nframes 60\n");
    fs::remove(file);
}

TEST(SessionRecorderTest, SettingsAreWrittenAsSettingCommands) {
    using window::SessionRecorder;
    EXPECT_EQ(SessionRecorder::settingLine("levelSave", 3), "setting levelSave int 3");
    // Nine significant digits are enough to bring any float back exactly, which is why 2.8f
    // appears as 2.79999995.
    EXPECT_EQ(SessionRecorder::settingLine("spawnSave", 2.8f),
              "setting spawnSave float 2.79999995");
    EXPECT_EQ(SessionRecorder::settingLine("difficultySave", true),
              "setting difficultySave bool true");
}

TEST(SessionRecorderTest, NumbersReadBackAsTheSameFloat) {
    for (float v : {0.0f, 1.0f / 3, 239.875f, 319.999f, 1e-7f})
        EXPECT_EQ(std::strtof(window::SessionRecorder::number(v).c_str(), nullptr), v);
}

class UserPathsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/coffeeshop-paths-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        saveEnv("HOME", home_);
        saveEnv("XDG_DATA_HOME", xdg_);
    }
    void TearDown() override {
        restoreEnv("HOME", home_);
        restoreEnv("XDG_DATA_HOME", xdg_);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // The value is copied, because a later setenv may invalidate the pointer getenv returned. An
    // unset variable leaves the optional empty.
    static void saveEnv(const char* name, std::optional<std::string>& out) {
        if (const char* v = std::getenv(name)) out = v;
    }
    // An empty optional unsets the variable rather than setting it to an empty string, which would
    // be a different state.
    static void restoreEnv(const char* name, const std::optional<std::string>& v) {
        if (v)
            setenv(name, v->c_str(), 1);
        else
            unsetenv(name);
    }
    std::string dir_;
    std::optional<std::string> home_, xdg_;
};

TEST_F(UserPathsTest, DataLivesInTheXdgDataDirectoryUnlessGiven) {
    setenv("HOME", (dir_ + "/home").c_str(), 1);
    setenv("XDG_DATA_HOME", (dir_ + "/xdg").c_str(), 1);
    EXPECT_EQ(window::UserPaths::dataDir(""), dir_ + "/xdg/coffeeshop");
    EXPECT_TRUE(fs::is_directory(dir_ + "/xdg/coffeeshop"));
    // A given directory is used as it stands, with no "coffeeshop" added.
    EXPECT_EQ(window::UserPaths::dataDir(dir_ + "/given"), dir_ + "/given");
    // A relative XDG_DATA_HOME is treated as if it were unset, so the path falls back to the one
    // under HOME.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(window::UserPaths::dataDir(""), dir_ + "/home/.local/share/coffeeshop");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(window::UserPaths::dataDir(""), dir_ + "/home/.local/share/coffeeshop");
}

TEST_F(UserPathsTest, AssetsComeFromTheOptionOrTheBuildsSourceTree) {
    // The option is returned unchanged even though this folder is empty; no images directory is
    // needed for that.
    EXPECT_EQ(window::UserPaths::assetsDir(dir_), dir_);
    std::string found = window::UserPaths::assetsDir("");
    EXPECT_TRUE(fs::is_directory(fs::path(found) / "images")) << found;
}

TEST(WindowKeysTest, EachKeyDoesOneThingAndAHeldKeyNothingMore) {
    using window::WindowKey;
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
        bool repeat;
        WindowKey want;
    };
    // A repeated key yields Held rather than None, so holding Alt+Enter does not keep switching
    // fullscreen. Ctrl+Q is the exception: it quits even as a repeat. Shift does not stop P from
    // pausing.
    const Case cases[] = {
        {SDLK_ESCAPE, KMOD_NONE, false, WindowKey::Back},
        {SDLK_SPACE, KMOD_NONE, false, WindowKey::Pause},
        {SDLK_p, KMOD_NONE, false, WindowKey::Pause},
        {SDLK_p, KMOD_LSHIFT, false, WindowKey::Pause},
        {SDLK_q, KMOD_LCTRL, false, WindowKey::Quit},
        {SDLK_q, KMOD_RCTRL, true, WindowKey::Quit},
        {SDLK_q, KMOD_NONE, false, WindowKey::None},
        {SDLK_F11, KMOD_NONE, false, WindowKey::Fullscreen},
        {SDLK_RETURN, KMOD_LALT, false, WindowKey::Fullscreen},
        {SDLK_KP_ENTER, KMOD_RALT, false, WindowKey::Fullscreen},
        {SDLK_RETURN, KMOD_NONE, false, WindowKey::None},
        {SDLK_RETURN, KMOD_LALT, true, WindowKey::Held},
        {SDLK_ESCAPE, KMOD_NONE, true, WindowKey::Held},
        {SDLK_SPACE, KMOD_NONE, true, WindowKey::Held},
        // With Ctrl or Alt the game's keys are someone else's shortcut.
        {SDLK_ESCAPE, KMOD_LALT, false, WindowKey::None},
        {SDLK_p, KMOD_LCTRL, false, WindowKey::None},
        // The sound keys are left to the sound.
        {SDLK_m, KMOD_NONE, false, WindowKey::None},
        {SDLK_MINUS, KMOD_NONE, false, WindowKey::None},
    };
    for (const Case& c : cases) {
        SDL_KeyboardEvent key{};
        key.type = SDL_KEYDOWN;
        key.state = SDL_PRESSED;
        key.repeat = c.repeat;
        key.keysym.sym = c.sym;
        // The modifiers travel inside the event here, so SDL's global modifier state needs no
        // setting.
        key.keysym.mod = c.mod;
        EXPECT_EQ(window::windowKeyOf(key), c.want)
            << SDL_GetKeyName(c.sym) << " mod " << c.mod << " repeat " << c.repeat;
    }
}

}  // namespace
