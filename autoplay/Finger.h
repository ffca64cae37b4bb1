// The bot's one finger. Gestures are queued and played out one event per frame boundary with the
// spacing a person's finger has: a tap is touch down, one frame, touch up, one frame; a drag is
// touch down, a move and a frame per step, touch up at the end, one frame.
//
// Call beforeFrame() once before every frame of the game; it sends the events that are due.
#pragma once

#include <deque>

#include "autoplay/TouchSink.h"
#include "engine/Geometry.h"

namespace autoplay {

class Finger {
  public:
    // Touch id the bot uses; far from the ids a mouse or the first fingers of a person get.
    static constexpr int kTouchId = 7;

    explicit Finger(TouchSink& sink) : sink_(sink) {}

    void tap(eng::Point p);
    void drag(eng::Point from, eng::Point to, int steps);
    // Frames during which the finger does nothing (thinking time).
    void rest(int frames);

    // Sends the events due before this frame. Returns true while a gesture is still under way
    // (the bot must not plan a new one).
    bool beforeFrame();
    bool busy() const { return wait_ > 0 || !events_.empty(); }
    bool isDown() const { return down_; }
    // Drops what is queued; a finger that is down is lifted where it is.
    void cancel();

  private:
    enum class Kind { Down, Move, Up, Rest };
    struct Event {
        Kind kind;
        eng::Point at;
        int framesAfter;  // frames to let pass before the next event
    };
    void send(const Event& e);

    TouchSink& sink_;
    std::deque<Event> events_;
    int wait_ = 0;
    bool down_ = false;
    eng::Point last_;
};

}  // namespace autoplay
