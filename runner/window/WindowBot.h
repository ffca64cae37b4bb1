// The autoplay bot in the window: a demo a person can follow (it waits a few frames after each
// gesture). Its touches go through the session like the player's, so they are recorded too.
#pragma once

#include <memory>
#include <string>

namespace window {

class WindowSession;

class WindowBot {
  public:
    // `game`: "shop", "hard" or "minigame", as --autoplay-game.
    WindowBot(WindowSession& session, const std::string& game);
    ~WindowBot();
    WindowBot(const WindowBot&) = delete;
    WindowBot& operator=(const WindowBot&) = delete;

    // Lets the bot look at the game and touch it; called before each frame while it plays.
    void beforeFrame();
    // One line on how the levels went.
    std::string summary() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace window
