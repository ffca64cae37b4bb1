// Touches and their dispatch.
//
// A touch event goes first to the targeted handlers, in ascending priority (lower first; equal
// priorities in order of registration). A targeted handler claims a touch by returning true from
// touchBegan; it then receives that touch's moves and end. If it registered with swallowing, a
// claimed touch goes to no other handler. The touches of an event that nobody swallowed go to the
// standard handlers as one set. Handlers may be added or removed during dispatch: an added handler
// takes part from the next event on; a removed one is not called again, not even later in the
// current event (it may be gone by then). A handler is kept alive while it is called.
#pragma once

#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace eng {

class EngineContext;
class Layer;

class Touch {
  public:
    Touch(int id, Point location) : id_(id), location_(location), previous_(location) {}
    int getId() const { return id_; }
    // Design points, origin bottom-left.
    Point getLocation() const { return location_; }
    Point getPreviousLocation() const { return previous_; }
    void moveTo(Point p) {
        previous_ = location_;
        location_ = p;
    }

  private:
    int id_;
    Point location_, previous_;
};

class TouchDispatcher {
  public:
    static constexpr int kMenuPriority = -128;
    static TouchDispatcher& get();

    void addTargetedDelegate(Layer* handler, int priority, bool swallows);
    void addStandardDelegate(Layer* handler);
    // Removes the handler from both lists and forgets the touches it claimed.
    void removeDelegate(Layer* handler);
    void removeAllDelegates();
    // Removes every handler and forgets every finger (for tests).
    void reset();

    // Entry points for the platform: design-space locations, a touch id per finger.
    void touchesBegan(const std::vector<std::pair<int, Point>>& touches);
    void touchesMoved(const std::vector<std::pair<int, Point>>& touches);
    void touchesEnded(const std::vector<std::pair<int, Point>>& touches);
    void touchesCancelled(const std::vector<std::pair<int, Point>>& touches);
    // Fingers currently down.
    int activeTouchCount() const;

    struct Impl;
    ~TouchDispatcher();

  private:
    friend class EngineContext;
    TouchDispatcher();
    Impl* impl_;
};

}  // namespace eng
