// The scene graph's node: transform, hierarchy (z-order, tags), lifecycle, actions, timers,
// drawing. Built on it: Scene (engine/Scene.h), the root of a screen; Layer (engine/Layer.h), a
// screen-sized node that can receive touches; LayerColor (engine/LayerColor.h), a layer filled
// with one colour.
//
// Coordinates: a node's position is where its anchor point lands in the parent's space, except for
// nodes that ignore the anchor for positioning (scenes, layers, menus): there the position is where
// the node's own origin lands, and the anchor is only the pivot for scale and rotation.
// Rotation is in degrees and positive angles turn clockwise.
#pragma once

#include <string>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace eng {

class Action;
class Node;

// A timer callback: a member function of a Node subclass taking the elapsed time in seconds.
using TimerCallback = void (Node::*)(float);

class Node : public RefCounted {
  public:
    static constexpr int kNoTag = -1;

    static Ref<Node> create();
    Node();
    ~Node() override;

    // Initialisers return false on failure; the base versions always succeed.
    virtual bool init();

    // For snapshots: the engine type ("Node", "Scene", "Layer", "Sprite", ...).
    virtual const char* typeName() const { return "Node"; }
    // The screen class this node implements ("MainMenu", ...), or nullptr. Set by the screen
    // factories.
    const char* screenClass() const { return screenClass_; }
    void setScreenClass(const char* name) { screenClass_ = name; }

    // --- transform (each setter overwrites; defaults in brackets) ---
    void setPosition(Point p) { position_ = p; }  // [0, 0]
    void setPosition(float x, float y) { position_ = {x, y}; }
    Point getPosition() const { return position_; }
    // Anchor in fractions of the content size. [0,0] for Node; [0.5,0.5] for sprites and labels;
    // scenes, layers and menus keep [0.5,0.5] but ignore it for positioning.
    void setAnchorPoint(Point a) { anchor_ = a; }
    Point getAnchorPoint() const { return anchor_; }
    void setIgnoreAnchorForPosition(bool ignore) { ignoreAnchor_ = ignore; }
    bool isIgnoreAnchorForPosition() const { return ignoreAnchor_; }
    virtual void setContentSize(Size s) { contentSize_ = s; }  // [0 x 0]; layers: window size
    Size getContentSize() const { return contentSize_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }  // [1]
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees) { rotation_ = degrees; }  // [0], clockwise
    float getRotation() const { return rotation_; }
    void setVisible(bool v) { visible_ = v; }  // [true]
    bool isVisible() const { return visible_; }
    // True when this node and every ancestor are visible.
    bool isShown() const;
    virtual void setOpacity(uint8_t o) { opacity_ = o; }  // [255]
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(Color3 c) { color_ = c; }  // [white]
    Color3 getColor() const { return color_; }
    void setTag(int tag) { tag_ = tag; }  // [kNoTag]
    int getTag() const { return tag_; }
    int getZOrder() const { return zOrder_; }

    // Parent-space transform of this node and the transform to design (screen) space.
    Transform nodeToParentTransform() const;
    Transform nodeToWorldTransform() const;
    Point convertToNodeSpace(Point world) const;
    Point convertToWorldSpace(Point local) const;
    // The node's content rectangle (0,0,w,h) in its parent's space (axis-aligned bounds).
    Rect boundingBox() const;

    // --- hierarchy ---
    // Adds child with z-order z (equal z keeps insertion order) and tag. The parent takes a
    // reference. If this node is running, the child enters the stage at once. A child that already
    // has a parent is a programming error (asserts).
    // Adds `child` unless this node refuses it (acceptsChild).
    void addChild(Node* child, int z = 0, int tag = kNoTag);
    // Children in draw order: ascending z, insertion order within equal z.
    const std::vector<Ref<Node>>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    // First child with this tag, or nullptr.
    Node* getChildByTag(int tag) const;
    Node* getParent() const { return parent_; }
    // Removes child. With cleanup, its actions and timers (and those of its whole subtree) stop.
    // The child exits the stage if it was running. Safe inside the child's own callbacks.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    // Stops every action and timer of this node and of its whole subtree.
    virtual void cleanup();

    // --- lifecycle ---
    // Called when the node joins a running scene, and for every node of a scene that starts
    // running. Overrides must call the base version. Timers and actions of a node run only while
    // it is on stage.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }

    // --- actions ---
    // Starts the action on this node; returns it (non-owning).
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    int numberOfRunningActions() const;

    // --- timers ---
    // Per-frame update: calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    // Calls cb every `interval` seconds of game time (0: every frame). Scheduling a callback that
    // is already scheduled on this node overwrites its interval and keeps its place in the order.
    template <class T>
    void schedule(void (T::*cb)(float), float interval = 0) {
        scheduleTimer(static_cast<TimerCallback>(cb), interval);
    }
    template <class T>
    void unschedule(void (T::*cb)(float)) {
        unscheduleTimer(static_cast<TimerCallback>(cb));
    }
    template <class T>
    bool isScheduled(void (T::*cb)(float)) const {
        return isTimerScheduled(static_cast<TimerCallback>(cb));
    }
    // Every timer of this node, the per-frame update included.
    void unscheduleAllSelectors();
    void scheduleTimer(TimerCallback cb, float interval);
    void unscheduleTimer(TimerCallback cb);
    bool isTimerScheduled(TimerCallback cb) const;

    // --- drawing ---
    // Visits this subtree in draw order (children with z < 0, the node, the rest) and appends what
    // it draws. Invisible nodes and their children draw nothing.
    virtual void visit(DrawList& out, const Transform& parentToWorld);
    // Appends this node's own drawing (nothing for a plain node).
    virtual void draw(DrawList& out, const Transform& nodeToWorld);

  protected:
    // Whether `child` may be added; a node with rules for its children says no (and why).
    virtual bool acceptsChild(const Node* child) const {
        (void)child;
        return true;
    }
    // A command of the given kind covering the node's content rectangle, in its colour and
    // opacity.
    DrawCommand contentQuad(DrawCommand::Kind kind, const Transform& nodeToWorld) const;
    // Marks the child order dirty after a z change or insertion.
    void sortChildrenIfNeeded() const;

    Point position_;
    Point anchor_;
    bool ignoreAnchor_ = false;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3 color_;
    int tag_ = kNoTag;
    int zOrder_ = 0;
    unsigned orderOfArrival_ = 0;
    bool running_ = false;
    Node* parent_ = nullptr;
    const char* screenClass_ = nullptr;
    mutable std::vector<Ref<Node>> children_;
    mutable bool childrenDirty_ = false;
};

}  // namespace eng
