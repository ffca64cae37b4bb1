#include "runner/window/WindowSession.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/Launch.h"
#include "app/NativeEntries.h"
#include "engine/ContentScale.h"
#include "engine/Image.h"
#include "engine/Platform.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "inspect/HostCallLog.h"
#include "inspect/Snapshot.h"
#include "runner/AssetFolder.h"
#include "runner/Outcome.h"
#include "runner/Product.h"
#include "runner/Quote.h"
#include "runner/window/UserPaths.h"
#include "runner/window/WindowIcon.h"
#include "runner/window/WindowKeys.h"

namespace window {
namespace {

// The window's surface at scale 1: the design area, one pixel per point.
constexpr int kDesignWidth = int(eng::kDesignSize.width);
constexpr int kDesignHeight = int(eng::kDesignSize.height);

const char* phaseName(TouchInput::Phase p) {
    switch (p) {
        case TouchInput::Phase::Down:
            return "down";
        case TouchInput::Phase::Move:
            return "move";
        case TouchInput::Phase::Up:
            return "up";
    }
    return "up";
}

double elapsedSince(Uint64 last) {
    return double(SDL_GetPerformanceCounter() - last) / double(SDL_GetPerformanceFrequency());
}

// Wall time since `last`, and `last` moved to now.
double secondsSince(Uint64& last) {
    Uint64 now = SDL_GetPerformanceCounter();
    double dt = double(now - last) / double(SDL_GetPerformanceFrequency());
    last = now;
    return dt;
}

bool isScreenless(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// Whether SDL_VIDEODRIVER (a list of driver names) names `driver`.
bool askedFor(const char* driver) {
    const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!hint || !driver) return false;
    std::string list = std::string(",") + hint + ",";
    return list.find(std::string(",") + driver + ",") != std::string::npos;
}

bool hasDisplayVariable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}

std::string noDisplay(const std::string& why) {
    std::string named;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value)
            named += std::string(named.empty() ? " " : ", ") + name + "=" + value;
    std::string reason =
        named.empty()
            ? "no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)"
            : "cannot reach the display (" + named.substr(1) + (why.empty() ? "" : ": " + why) +
                  ")";
    return reason +
           ".\nRun `coffeeshop --headless --autoplay` for the headless demo, or "
           "`coffeeshop --headless --script FILE` (see --help); SDL_VIDEODRIVER=offscreen "
           "runs the window without a screen, for screenshots";
}

// The launcher's icon on the window too (task bars and window switchers that do not go by the
// launcher show it).
void setIcon(SDL_Window* window) {
    std::optional<eng::DecodedImage> icon = eng::decodePng(windowIconPng());
    if (!icon) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        icon->rgba.data(), icon->width, icon->height, 32, icon->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

// The window's size: the design size times `scale`, or `width` x `height` when those are set.
struct WindowFit {
    int scale;
    int width = 0, height = 0;
};

// The largest scale up to `wanted` whose window fits the usable area of the first display (the
// one the window opens centred on), or on a screen smaller than the game the largest 3:2 window
// it holds; a note when that is less than asked for.
WindowFit fitWindow(int wanted) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return {wanted};
    int fits = std::min(usable.w / kDesignWidth, usable.h / kDesignHeight);
    if (wanted <= fits) return {wanted};
    WindowFit fit{std::max(fits, 1)};
    std::string instead = "--scale " + std::to_string(fit.scale) + " (" +
                          std::to_string(kDesignWidth * fit.scale) + " x " +
                          std::to_string(kDesignHeight * fit.scale) + ")";
    if (fits < 1) {
        // Not below the window's smallest size (half the design size), at the design's 3:2.
        fit.width =
            std::max(kDesignWidth / 2, std::min(usable.w, usable.h * kDesignWidth / kDesignHeight));
        fit.height = std::max(kDesignHeight / 2, fit.width * kDesignHeight / kDesignWidth);
        instead = "a window of " + std::to_string(fit.width) + " x " + std::to_string(fit.height);
    }
    std::fprintf(stderr,
                 "coffeeshop: --scale %d (%d x %d) does not fit the screen's usable area of %d x "
                 "%d; using %s\n",
                 wanted, kDesignWidth * wanted, kDesignHeight * wanted, usable.w, usable.h,
                 instead.c_str());
    return fit;
}

}  // namespace

WindowSession::WindowSession(const runner::Options& options)
    : options_(options),
      input_([this](TouchInput::Phase phase, int id, eng::Point px) { touch(phase, id, px); }) {}

WindowSession::~WindowSession() {
    stop();
}

bool WindowSession::start(std::string& error) {
    // Without DISPLAY or WAYLAND_DISPLAY only the console (KMSDRM) can show a window; asking for it
    // alone also keeps the other drivers' probes from printing complaints of their own.
    if (!hasDisplayVariable() && !SDL_GetHint(SDL_HINT_VIDEODRIVER))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "KMSDRM");
    // The window's class is the launcher's id (a dock then shows the launcher's icon and name for
    // it), and sound servers list the game by its name. SDL reads the classes from the
    // environment only; a class given there wins.
    setenv("SDL_VIDEO_X11_WMCLASS", product::kAppId, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", product::kAppId, 0);
    SDL_SetHint(SDL_HINT_APP_NAME, product::kGameName);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = noDisplay(SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    bool screenless = isScreenless(driver);
    // SDL falls back on its offscreen driver when no display answers: a window nobody sees,
    // running at full speed. That driver is for those who ask for it (screenshots, tests).
    if (screenless && !askedFor(driver)) {
        error = noDisplay("");
        return false;
    }
    paced_ = !screenless;
    WindowFit fit{options_.scale};
    if (!screenless && !options_.fullscreen) fit = fitWindow(options_.scale);
    if (!window_.open(product::kGameName, fit.scale, options_.fullscreen, error)) {
        error = "cannot open a window: " + error;
        return false;
    }
    if (fit.width > 0) SDL_SetWindowSize(window_.sdlWindow(), fit.width, fit.height);
    setIcon(window_.sdlWindow());
    renderer_ = std::make_unique<gles::GlesRenderer>();
    // The audio log sees every call first and hands out the effect ids, exactly as in a headless
    // run, whatever the sound device does.
    audio_ = std::make_unique<sdl::SdlAudio>(options_.mute, &audioLog_);

    std::string assets = UserPaths::assetsDir(options_.assetsDir);
    std::string data = UserPaths::dataDir(options_.dataDir);
    if (data.empty())
        std::fprintf(stderr, "coffeeshop: no data directory; progress will not be saved\n");
    volume_.load(data, *audio_, window_.sdlWindow());
    if (!options_.record.empty()) {
        std::string note = options_.seed ? " --seed " + std::to_string(*options_.seed) : "";
        if (!recorder_.open(options_.record, note, error)) {
            error = "cannot write " + runner::quotedExcerpt(options_.record) + ": " + error;
            return false;
        }
    }

    app::LaunchServices services;
    services.assetRoot = assets;
    services.scaledImageRoot = runner::findScaledImageFolder(assets);
    // The pictures match the window's pixels per point as it opens, unless --content-scale says.
    services.contentScale = options_.contentScale;
    if (!services.contentScale) {
        int w = 0, h = 0;
        window_.outputSize(w, h);
        services.contentScale = eng::pickContentScale(w, h);
    }
    services.settingsFile = data.empty() ? std::string() : data + "/settings.txt";
    services.metrics = &metrics_;
    services.audio = audio_.get();
    services.hostCalls = runner::HostCallLog::observer();
    services.seed = options_.seed;
    launch_ = std::make_unique<app::Launch>(services);
    // A recording starts from the player's saved state, so that it replays anywhere: a replay
    // writes these settings before its first frame (its flush count shows them).
    for (const auto& [key, value] : eng::SettingsStore::get().values())
        recorder_.setting(key, value);
    if (options_.autoplay) setBotPlaying(true);

    if (options_.screenshotAt) shotFrame_ = std::lround(*options_.screenshotAt * 60.0);
    lastTick_ = SDL_GetPerformanceCounter();
    return true;
}

void WindowSession::finishRecording() {
    if (std::string error; !recorder_.finish(error)) {
        std::fprintf(stderr, "coffeeshop: cannot write the recording %s: %s\n",
                     runner::quotedExcerpt(options_.record).c_str(), error.c_str());
        status_ = runner::kExitFailed;
    }
}

void WindowSession::stop() {
    volume_.keep(true);
    finishRecording();
    if (bot_ && options_.autoplay) std::printf("%s\n", bot_->summary().c_str());
    bot_.reset();
    // What the game had come to, kept for a comparison with its headless replay.
    if (launch_)
        finalSnapshot_ = runner::Snapshot::json(audioLog_.events(), runner::HostCallLog::events());
    launch_.reset();
    renderer_.reset();
    audio_.reset();
    window_.close();
    if (sdlStarted_) {
        SDL_Quit();
        sdlStarted_ = false;
    }
}

bool WindowSession::windowKey(const SDL_KeyboardEvent& key, bool userInput) {
    switch (windowKeyOf(key)) {
        case WindowKey::None:
            return false;
        case WindowKey::Quit:
            quit_ = true;
            break;
        case WindowKey::Fullscreen:
            window_.toggleFullscreen();
            break;
        // The game's own keys are the player's, not a playing script's.
        case WindowKey::Back:
            if (userInput) back();
            break;
        case WindowKey::Pause:
            if (userInput) pauseKey();
            break;
        case WindowKey::Held:
            break;
    }
    return true;
}

void WindowSession::setBotPlaying(bool on) {
    if (on && !bot_) bot_ = std::make_unique<WindowBot>(*this, options_.autoplayGame);
    botPlaying_ = on;
}

void WindowSession::frame() {
    if (botPlaying_) bot_->beforeFrame();
    launch_->frame();
    ++frames_;
    recorder_.frameRan();
    if (frames_ == shotFrame_) {
        present(options_.screenshot);
        quit_ = true;
    }
}

void WindowSession::touch(TouchInput::Phase phase, int id, eng::Point px) {
    // The pointer's surface pixels are kept to 1/8 pixel, so these design points lead the
    // headless runner back to exactly the same pixels.
    applyTouch(phase, id, px, {px.x, eng::kDesignSize.height - px.y});
}

void WindowSession::touchDesign(TouchInput::Phase phase, int id, eng::Point design) {
    // The headless runner's own conversion, so that a replay meets the same pixels.
    applyTouch(phase, id, launch_->designToSurface(design), design);
}

void WindowSession::applyTouch(TouchInput::Phase phase, int id, eng::Point px, eng::Point design) {
    recorder_.touch(phaseName(phase), id, design);
    switch (phase) {
        case TouchInput::Phase::Down:
            app::nativeTouchBegan(id, px.x, px.y);
            break;
        case TouchInput::Phase::Move:
            app::nativeTouchMoved(id, px.x, px.y);
            break;
        case TouchInput::Phase::Up:
            app::nativeTouchEnded(id, px.x, px.y);
            break;
    }
}

void WindowSession::background(bool fromScript) {
    if (background_ && !fromScript) return;
    background_ = true;
    recorder_.command("background");
    launch_->background();
}

void WindowSession::foreground(bool fromScript) {
    if (!background_ && !fromScript) return;
    background_ = false;
    recorder_.command("foreground");
    launch_->foreground();
}

bool WindowSession::back() {
    recorder_.command("back");
    return launch_->back();
}

bool WindowSession::pauseKey() {
    // Away from a level the key does nothing, and the recording has nothing to replay.
    if (!launch_->pauseKey()) return false;
    recorder_.command("back");
    return true;
}

bool WindowSession::present(const std::string& shotPath) {
    bool ok = true;
    bool minimized = (SDL_GetWindowFlags(window_.sdlWindow()) & SDL_WINDOW_MINIMIZED) != 0;
    if (minimized && shotPath.empty()) return true;
    int w = 0, h = 0;
    window_.outputSize(w, h);
    renderer_->draw(eng::SceneManager::get().drawList(), w, h);
    if (!shotPath.empty()) {
        std::string error;
        ok = window_.saveScreenshot(shotPath, error);
        if (!ok) {
            std::fprintf(stderr, "coffeeshop: cannot write the screenshot %s: %s\n",
                         runner::quotedExcerpt(shotPath).c_str(), error.c_str());
            status_ = runner::kExitFailed;
        }
    }
    window_.swap();
    return ok;
}

void WindowSession::handleEvent(const SDL_Event& e, bool userInput) {
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            return;
        case SDL_KEYDOWN:
            if (!windowKey(e.key, userInput)) volume_.key(e.key);
            return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                redraw_ = true;
            if (!userInput) return;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    background(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    foreground(false);
                    break;
                default:
                    break;
            }
            return;
        default:
            if (userInput) input_.handle(e, window_.pointerMapping());
            return;
    }
}

void WindowSession::pumpEvents(bool userInput) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e, userInput);
}

void WindowSession::waitForNextFrame() {
    // Real time for a watcher: one frame per 1/60 s; a stall is not made up for.
    double wait = eng::FrameClock::kStep - secondsSince(lastTick_);
    if (wait > 0) {
        SDL_Delay(static_cast<Uint32>(wait * 1000));
        lastTick_ = SDL_GetPerformanceCounter();
    }
}

void WindowSession::interactiveLoop() {
    secondsSince(lastTick_);
    redraw_ = true;
    while (!quit_) {
        pumpEvents(true);
        if (quit_) break;
        volume_.keep(false);
        volume_.tick();
        int steps = clock_.advance(secondsSince(lastTick_));
        for (int i = 0; i < steps && !quit_; ++i) frame();
        if (quit_) break;
        // A frame is drawn only when the game moved on (or the window needs it): presenting the
        // same picture again only burns the GPU, and without vsync it would spin.
        if (steps > 0 || redraw_) {
            present();
            redraw_ = false;
        }
        double idle = clock_.untilNextStep() - elapsedSince(lastTick_);
        if (idle > 0) SDL_Delay(std::max<Uint32>(1, static_cast<Uint32>(idle * 1000)));
    }
}

int WindowSession::run() {
    // A bad script runs nothing and touches no data directory.
    if (!options_.script.empty() && !script_.load(options_.script)) return runner::kExitBadInput;
    // As headless: a window without its pictures and sounds is refused before it opens.
    if (!runner::assetsFolderUsable(UserPaths::assetsDir(options_.assetsDir), options_.assetsDir))
        return runner::kExitBadInput;
    std::string error;
    if (!start(error)) {
        std::fprintf(stderr, "coffeeshop: %s\n", error.c_str());
        return 1;
    }
    if (!options_.script.empty()) {
        status_ = script_.play(*this);
        // With a screenshot asked for, the script's last frame is the picture and the run ends;
        // otherwise the player takes over.
        if (!options_.screenshot.empty() && !quit_) {
            present(options_.screenshot);
            quit_ = true;
        }
        if (status_ != 0) quit_ = true;
    }
    interactiveLoop();
    // --screenshot alone: the last frame shown when the window closes.
    if (!options_.screenshot.empty() && shotFrame_ < 0 && options_.script.empty())
        present(options_.screenshot);
    stop();
    return runner::withSaveOutcome(status_);
}

}  // namespace window
