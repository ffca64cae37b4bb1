// A touch sink that hands the bot's touches straight to eng::TouchDispatcher (tests).
#pragma once

#include "autoplay/TouchSink.h"

namespace autoplay {

class DispatcherTouchSink : public TouchSink {
  public:
    void began(int id, eng::Point p) override;
    void moved(int id, eng::Point p) override;
    void ended(int id, eng::Point p) override;
};

}  // namespace autoplay
