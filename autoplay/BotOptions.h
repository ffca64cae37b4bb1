// How a bot behaves beyond playing by the rules.
#pragma once

namespace autoplay {

struct BotOptions {
    // Frames a bot waits after each gesture before it looks again. 0 plays as fast as a finger
    // can; a few frames make a demo a person can follow.
    int thinkFrames = 0;
    // Taps "RESUME" when it finds the level paused. Off by default: a paused game belongs to the
    // person who paused it, and the bot just waits.
    bool resumeWhenPaused = false;
};

}  // namespace autoplay
