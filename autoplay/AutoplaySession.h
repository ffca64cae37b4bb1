// The autoplay driver as the runner uses it: touches through the host's native entries, the
// route picked by a game name, progress lines printed as levels end, and a closing summary.
#pragma once

#include <cstdio>
#include <string>

#include "autoplay/Autoplay.h"
#include "autoplay/NativeTouchSink.h"

namespace autoplay {

class AutoplaySession {
  public:
    // `game`: "shop" (normal runs), "hard" (hard runs) or "minigame". Progress lines go to
    // `out` (nothing when null). `thinkFrames`: see BotOptions. Touches go to `sink`, or through
    // the native touch entries when it is null.
    AutoplaySession(const std::string& game, int thinkFrames, std::FILE* out,
                    TouchSink* sink = nullptr);
    void beforeFrame() { autoplay_.beforeFrame(); }
    const Autoplay& autoplay() const { return autoplay_; }
    // One line on how the levels went, e.g. "autoplay: 3 shop levels passed (best level 3,
    // score 190), 0 lost; 0 mini-game levels passed, 0 runs lost".
    std::string summary() const;
    static BotOptions optionsFor(const std::string& game, int thinkFrames);

  private:
    NativeTouchSink sink_;
    Autoplay autoplay_;
};

}  // namespace autoplay
