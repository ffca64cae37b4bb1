// The desktop window and its GL context: 480 x 320 times the scale, resizable, full screen on
// request, and screenshots of what it shows. The context is OpenGL ES 2.0, or desktop GL 2.1 where
// the system offers no ES; the renderer (platform/gles) draws through either.
#pragma once

#include <SDL.h>

#include <string>

#include "runner/window/TouchInput.h"

namespace window {

class GameWindow {
  public:
    GameWindow() = default;
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Opens the window with its context current (SDL's video must be initialised); false with
    // the reason in `error`.
    bool open(const std::string& title, int scale, bool fullscreen, std::string& error);
    // Destroys the context and the window (before SDL itself shuts down).
    void close();
    SDL_Window* sdlWindow() const { return window_; }
    // "OpenGL ES 2.0" or "OpenGL 2.1": what the context was made as.
    const std::string& contextKind() const { return kind_; }
    // The drawable's size in pixels (more than the window's size on high-density displays).
    void outputSize(int& w, int& h) const;
    void swap();
    void toggleFullscreen();
    bool isFullscreen() const;
    // The mapping of pointer positions onto the game's surface for the current size.
    PointerMapping pointerMapping() const;
    // Writes what the back buffer holds now (call after drawing, before swapping) as a PNG file.
    bool saveScreenshot(const std::string& path, std::string& error) const;

  private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::string kind_;
};

}  // namespace window
