// A screen-sized node that can receive touches.
#pragma once

#include <vector>

#include "engine/Node.h"

namespace eng {

class Touch;

// A screen-sized node that can take part in touch dispatch.
// setTouchEnabled(true) registers the layer with the dispatcher whenever it is on stage (by
// default as a standard multi-touch handler; override registerWithTouchDispatcher to register as a
// targeted handler instead). Leaving the stage unregisters it.
class Layer : public Node {
  public:
    static Ref<Layer> create();
    Layer();
    ~Layer() override;
    bool init() override;
    const char* typeName() const override { return "Layer"; }
    void onEnter() override;
    void onExit() override;

    void setTouchEnabled(bool enabled);  // [false]
    bool isTouchEnabled() const { return touchEnabled_; }
    virtual void registerWithTouchDispatcher();

    // Targeted handler protocol: return true from touchBegan to claim the touch; only a claimed
    // touch delivers moved/ended/cancelled to this handler.
    virtual bool touchBegan(Touch* touch);
    virtual void touchMoved(Touch* touch);
    virtual void touchEnded(Touch* touch);
    virtual void touchCancelled(Touch* touch);
    // Standard (multi-touch) handler protocol: the touches of one event that no targeted handler
    // swallowed.
    virtual void touchesBegan(const std::vector<Touch*>& touches);
    virtual void touchesMoved(const std::vector<Touch*>& touches);
    virtual void touchesEnded(const std::vector<Touch*>& touches);
    virtual void touchesCancelled(const std::vector<Touch*>& touches);

  private:
    bool touchEnabled_ = false;
};

}  // namespace eng
