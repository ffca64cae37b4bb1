// One run of the game in a desktop window: launches the game exactly as the headless runner does
// (same entry, same metrics, same seed handling), then feeds it the window's input between fixed
// 1/60 s frames and draws the latest frame on every display refresh.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "app/Launch.h"
#include "engine/FrameClock.h"
#include "engine/SettingsStore.h"
#include "platform/gles/GlesRenderer.h"
#include "platform/headless/AudioRecorder.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/text/FontMetrics.h"
#include "runner/Options.h"
#include "runner/window/GameWindow.h"
#include "runner/window/SessionRecorder.h"
#include "runner/window/TouchInput.h"
#include "runner/window/VolumeKeys.h"
#include "runner/window/WindowBot.h"
#include "runner/window/WindowScript.h"

namespace window {

class WindowSession {
  public:
    explicit WindowSession(const runner::Options& options);
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    // Runs until the window is closed (or the script and its screenshot are done), then closes the
    // window and takes the game down; returns the process exit status.
    int run();
    // The runner's snapshot of the game as the session ended (empty before), to compare a window
    // run with its headless replay.
    const std::string& finalSnapshot() const { return finalSnapshot_; }

    // --- what scripts and the input drive (all between two frames) ---
    void frame();
    void touch(TouchInput::Phase phase, int id, eng::Point surfacePx);
    void touchDesign(TouchInput::Phase phase, int id, eng::Point design);
    // The app's entered-background and will-enter-foreground. The window's own focus changes
    // call them once per transition; a script's commands always go through.
    void background(bool fromScript);
    void foreground(bool fromScript);
    // The player's Back (Escape, a script's back) and the pause key (Space, P): whether the game
    // used them. Both are recorded as a `back` (in a level the pause key is the Back).
    bool back();
    bool pauseKey();
    // A script command that changes the game's state and has no primitive form (a setting, a new
    // run), written into the recording as is.
    void recordCommand(const std::string& line) { recorder_.command(line); }
    void recordSetting(const std::string& key, const eng::SettingsStore::Value& value) {
        recorder_.setting(key, value);
    }
    // Draws the current frame and shows it; with `shotPath` also writes it as PNG first.
    bool present(const std::string& shotPath = {});
    // Handles pending window events; with `userInput` false (a script is playing) only quitting,
    // resizing and full screen are taken.
    void pumpEvents(bool userInput);
    bool quitRequested() const { return quit_; }
    // Scripts in a window someone can see play in real time; on the offscreen and dummy drivers
    // they run as fast as they can.
    bool pacedScripts() const { return paced_; }
    void waitForNextFrame();

    // The autoplay bot plays before each frame while this is on: from the start with --autoplay,
    // and during a script's autoplay commands.
    bool botPlaying() const { return botPlaying_; }
    void setBotPlaying(bool on);

    long framesRun() const { return frames_; }
    const headless::AudioRecorder& audioLog() const { return audioLog_; }

  private:
    void applyTouch(TouchInput::Phase phase, int id, eng::Point px, eng::Point design);
    bool start(std::string& error);
    void stop();
    // Closes the recording; a recording that did not wholly reach its file fails the run.
    void finishRecording();
    void interactiveLoop();
    void handleEvent(const SDL_Event& e, bool userInput);
    // Quit (Ctrl+Q), full screen (F11, Alt+Enter), Back (Escape), pause (Space, P); false for a
    // key that is none of them.
    bool windowKey(const SDL_KeyboardEvent& key, bool userInput);

    runner::Options options_;
    WindowScript script_;
    bool sdlStarted_ = false;
    GameWindow window_;
    std::unique_ptr<gles::GlesRenderer> renderer_;
    text::FontMetrics metrics_;
    headless::AudioRecorder audioLog_;
    std::unique_ptr<sdl::SdlAudio> audio_;
    std::unique_ptr<app::Launch> launch_;  // from start() to stop()
    SessionRecorder recorder_;
    std::unique_ptr<WindowBot> bot_;
    bool botPlaying_ = false;
    TouchInput input_;
    eng::FrameClock clock_;
    Uint64 lastTick_ = 0;
    long frames_ = 0;
    long shotFrame_ = -1;  // --screenshot-at, in frames
    bool background_ = false;
    bool redraw_ = false;  // the window was exposed or resized: draw even without a new frame
    bool quit_ = false;
    VolumeKeys volume_;  // the volume and mute: desktop.txt, M, - and =
    bool paced_ = true;
    int status_ = 0;
    std::string finalSnapshot_;
};

}  // namespace window
