// A touch sink that sends the bot's touches through the host's native touch entries.
#pragma once

#include "autoplay/TouchSink.h"

namespace autoplay {

// Touches go through app::nativeTouchBegan/Moved/Ended in surface pixels, the way the host sends
// them; the view set up by the native init converts them back.
class NativeTouchSink : public TouchSink {
  public:
    void began(int id, eng::Point p) override;
    void moved(int id, eng::Point p) override;
    void ended(int id, eng::Point p) override;
    // Design point to surface pixel (origin top-left) for the current view.
    static eng::Point toPixels(eng::Point design);
};

}  // namespace autoplay
