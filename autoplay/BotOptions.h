// How a bot behaves beyond playing by the rules.
#pragma once

namespace autoplay {

// Which game the driver walks the menus to, if any.
enum class Route {
    None,      // stay off the menus: someone else starts the games
    Shop,      // play the coffee shop
    MiniGame,  // play the cupcake catching game
};

struct BotOptions {
    // Frames a bot waits after each gesture before it looks again. 0 plays as fast as a finger
    // can; a few frames make a demo a person can follow.
    int thinkFrames = 0;
    // Taps "RESUME" when it finds the level paused. Off by default: a paused game belongs to the
    // person who paused it, and the bot just waits.
    bool resumeWhenPaused = false;
    // Menus: where the driver goes on the screens no bot plays, and whether a new shop run is a
    // hard one.
    Route route = Route::None;
    bool hardRuns = false;
};

}  // namespace autoplay
