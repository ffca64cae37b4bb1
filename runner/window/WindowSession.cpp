#include "runner/window/WindowSession.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/NativeEntries.h"
#include "engine/Audio.h"
#include "engine/Platform.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "runner/HostCallLog.h"
#include "runner/window/UserPaths.h"

namespace window {
namespace {

constexpr float kSurfaceHeight = 320;
constexpr int kBadInput = 2;  // as the headless runner: a bad script, nothing was run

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

}  // namespace

WindowSession::WindowSession(const runner::Options& options)
    : options_(options),
      input_([this](TouchInput::Phase phase, int id, eng::Point px) { touch(phase, id, px); }) {}

WindowSession::~WindowSession() {
    stop();
}

bool WindowSession::start(std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    paced_ =
        !(driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0));
    if (!window_.open("coffeeshop", options_.scale, options_.fullscreen, error)) {
        error = "cannot open a window: " + error;
        return false;
    }
    renderer_ = std::make_unique<gles::GlesRenderer>();
    // The audio log sees every call first and hands out the effect ids, exactly as in a headless
    // run, whatever the sound device does.
    audio_ = std::make_unique<sdl::SdlAudio>(options_.mute, &audioLog_);

    std::string assets = UserPaths::assetsDir(options_.assetsDir);
    std::string data = UserPaths::dataDir(options_.dataDir);
    if (data.empty())
        std::fprintf(stderr, "coffeeshop: no data directory; progress will not be saved\n");
    if (!options_.record.empty()) {
        std::string note = options_.seed ? " --seed " + std::to_string(*options_.seed) : "";
        if (!recorder_.open(options_.record, note, error)) {
            error = "cannot write " + options_.record + ": " + error;
            return false;
        }
    }

    // The launch path of every runner: assets, settings, metrics, audio, host log, seed, then the
    // renderer's native init with the 480 x 320 surface.
    eng::FileLocator::get().setAssetRoot(assets);
    eng::SettingsStore::get().open(data.empty() ? std::string() : data + "/settings.txt");
    // A recording starts from the player's saved state, so that it replays anywhere: a replay
    // writes these settings before its first frame (its flush count shows them).
    for (const auto& [key, value] : eng::SettingsStore::get().values())
        recorder_.setting(key, value);
    eng::setMetricsBackend(&metrics_);
    eng::Audio::get().setBackend(audio_.get());
    runner::HostCallLog::install();
    if (options_.seed) srand48(*options_.seed);
    app::nativeInitRenderer(480, 320);
    launched_ = true;
    if (options_.autoplay) {
        if (!WindowBot::available()) {
            error = "this build has no autoplay";
            return false;
        }
        setBotPlaying(true);
    }

    if (options_.screenshotAt) shotFrame_ = std::lround(*options_.screenshotAt * 60.0);
    lastTick_ = SDL_GetPerformanceCounter();
    return true;
}

void WindowSession::stop() {
    recorder_.finish();
    if (bot_ && options_.autoplay) std::printf("%s\n", bot_->summary().c_str());
    bot_.reset();
    if (launched_) {
        eng::Audio::get().setBackend(nullptr);
        eng::setMetricsBackend(nullptr);
        runner::HostCallLog::uninstall();
        launched_ = false;
    }
    renderer_.reset();
    audio_.reset();
    window_.close();
    if (sdlStarted_) {
        SDL_Quit();
        sdlStarted_ = false;
    }
}

void WindowSession::setBotPlaying(bool on) {
    if (on && !bot_) bot_ = std::make_unique<WindowBot>(*this, options_.autoplayGame);
    botPlaying_ = on;
}

void WindowSession::frame() {
    if (botPlaying_) bot_->beforeFrame();
    app::nativeRender();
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
    applyTouch(phase, id, px, {px.x, kSurfaceHeight - px.y});
}

void WindowSession::touchDesign(TouchInput::Phase phase, int id, eng::Point design) {
    // The headless runner's own conversion, operation for operation, so that a replay meets the
    // same pixels whatever the digits.
    eng::View& view = eng::View::shared();
    eng::Size frame = view.frameSize(), size = view.designResolution();
    applyTouch(phase, id,
               {design.x * frame.width / size.width,
                (size.height - design.y) * frame.height / size.height},
               design);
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
    app::nativeOnPause();
}

void WindowSession::foreground(bool fromScript) {
    if (!background_ && !fromScript) return;
    background_ = false;
    recorder_.command("foreground");
    app::nativeOnResume();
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
                         shotPath.c_str(), error.c_str());
            status_ = 1;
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
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) window_.toggleFullscreen();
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
    double wait = FrameClock::kStep - secondsSince(lastTick_);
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
    if (!options_.script.empty() && !script_.load(options_.script)) return kBadInput;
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
    return status_;
}

}  // namespace window
