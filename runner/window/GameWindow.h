// The desktop window and its renderer: 480 x 320 times the scale, resizable, full screen on
// request, and screenshots of what it shows.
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

    // Opens the window (SDL's video must be initialised); false with the reason in `error`.
    bool open(const std::string& title, int scale, bool fullscreen, std::string& error);
    // Destroys the renderer and the window (before SDL itself shuts down).
    void close();
    SDL_Window* sdlWindow() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    void toggleFullscreen();
    bool isFullscreen() const;
    // The mapping of pointer positions onto the game's surface for the current size.
    PointerMapping pointerMapping() const;
    // Writes what the renderer holds now (call after drawing, before presenting) as a PNG file.
    bool saveScreenshot(const std::string& path, std::string& error) const;

  private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace window
