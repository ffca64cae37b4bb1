/*
 * Implements the scene tree: parents own their children through Ref, while parent_ is a plain
 * pointer back that is cleared on removal. Adding, removing, entering and leaving keep running_ in
 * step with the stage, and the node's timers and actions are resumed and paused along with it.
 * Drawing starts at visit(), which hands transforms down the tree and collects commands in a
 * DrawList. Sorting by z is put off until the order is needed.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/ActionManager.h"
#include "engine/Actions.h"
#include "engine/Scheduler.h"

namespace eng {

namespace {
// Insertion stamp shared by all nodes, so equal z keeps the order children were added in.
unsigned gArrival = 0;

Point corner(const Transform& t, float x, float y) {
    return t.apply({x, y});
}
}  // namespace

Ref<Node> Node::create() {
    Ref<Node> node = makeRef<Node>();
    if (!node->init()) return nullptr;
    return node;
}

Node::Node() = default;

Node::~Node() {
    // A child held by another Ref outlives this node, so its plain back pointer must not dangle.
    for (Ref<Node>& child : children_) child->parent_ = nullptr;
    // A node released without cleanup must not leave timers or actions pointing at it.
    Scheduler::get().unscheduleAll(this);
    ActionManager::get().forgetTarget(this);
}

bool Node::init() {
    return true;
}

bool Node::isShown() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

Transform Node::nodeToParentTransform() const {
    // Most nodes are never turned: they skip the trigonometry of every visit.
    float cs = 1, sn = 0;
    if (rotation_ != 0) {
        const float radians = rotation_ * float(M_PI) / 180.0f;
        cs = std::cos(radians);
        sn = std::sin(radians);
    }
    Transform t;
    t.a = cs * scaleX_;
    // The minus sign makes positive rotation clockwise with y up: at 90 degrees, (1, 0) maps to
    // (0, -1).
    t.b = -sn * scaleX_;
    t.c = sn * scaleY_;
    t.d = cs * scaleY_;
    const Point anchorPts{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    Point base = position_;
    if (ignoreAnchor_) base = base + anchorPts;
    // Shifts the origin so that the anchor point lands on base. A 100 x 50 node at (200, 100),
    // anchored at its centre and scaled by 2, gets t = (100, 50) and covers x 100 to 300, y 50 to
    // 150.
    t.tx = base.x - (t.a * anchorPts.x + t.c * anchorPts.y);
    t.ty = base.y - (t.b * anchorPts.x + t.d * anchorPts.y);
    return t;
}

Transform Node::nodeToWorldTransform() const {
    Transform t = nodeToParentTransform();
    // Each ancestor goes on the left, so it applies after the transforms below it.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().concat(t);
    return t;
}

Point Node::convertToNodeSpace(Point world) const {
    return nodeToWorldTransform().inverted().apply(world);
}

Point Node::convertToWorldSpace(Point local) const {
    return nodeToWorldTransform().apply(local);
}

Rect Node::boundingBox() const {
    // The box is in the parent's space and encloses the turned corners: a 100 x 50 node rotated by
    // 90 degrees reports about 50 x 100.
    const Transform t = nodeToParentTransform();
    const float w = contentSize_.width, h = contentSize_.height;
    const Point pts[4] = {corner(t, 0, 0), corner(t, w, 0), corner(t, w, h), corner(t, 0, h)};
    float minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (const Point& p : pts) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void Node::addChild(Node* child, int z, int tag) {
    assert(child && "addChild needs a node");
    assert(!child->parent_ && "the child already has a parent");
    assert(child != this);
    // Repeats the asserts for builds without them, where a bad child is ignored; acceptsChild can
    // also refuse one quietly.
    if (!child || child->parent_ || child == this || !acceptsChild(child)) return;
    child->zOrder_ = z;
    if (tag != kNoTag) child->tag_ = tag;
    child->orderOfArrival_ = ++gArrival;
    child->parent_ = this;
    children_.push_back(Ref<Node>(child));
    childrenDirty_ = true;
    // Comes last, so the child's onEnter already finds its parent and its place in the list.
    if (running_) child->onEnter();
}

void Node::sortChildrenIfNeeded() const {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(),
                     [](const Ref<Node>& l, const Ref<Node>& r) {
                         if (l->zOrder_ != r->zOrder_) return l->zOrder_ < r->zOrder_;
                         return l->orderOfArrival_ < r->orderOfArrival_;
                     });
    childrenDirty_ = false;
}

const std::vector<Ref<Node>>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

Node* Node::getChildByTag(int tag) const {
    for (const Ref<Node>& child : getChildren())
        if (child->tag_ == tag) return child.get();
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanupChild) {
    if (!child || child->parent_ != this) return;
    // The child may be only referenced by this node; keep it until it has fully left.
    Ref<Node> keep(child);
    // Exit and cleanup run while parent_ is still set, so the child's overrides can still reach
    // its ancestors.
    if (child->running_) child->onExit();
    if (cleanupChild) child->cleanup();
    // Searched only now because those callbacks may have changed children_, or already removed the
    // child.
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const Ref<Node>& c) { return c.get() == child; });
    if (it != children_.end()) {
        child->parent_ = nullptr;
        children_.erase(it);
    }
}

void Node::removeChildByTag(int tag, bool cleanupChild) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanupChild);
}

void Node::removeAllChildren(bool cleanupChildren) {
    // removeChild erases from children_, so the loop walks a copy.
    std::vector<Ref<Node>> leaving = children_;
    for (Ref<Node>& child : leaving) removeChild(child.get(), cleanupChildren);
}

void Node::removeFromParent(bool cleanupSelf) {
    if (parent_) parent_->removeChild(this, cleanupSelf);
}

void Node::cleanup() {
    ActionManager::get().removeAll(this);
    Scheduler::get().unscheduleAll(this);
    std::vector<Ref<Node>> kids = children_;
    for (Ref<Node>& child : kids) child->cleanup();
}

void Node::onEnter() {
    // Set before the children enter, so that a child added from one of their onEnter calls is
    // entered by addChild at once.
    running_ = true;
    Scheduler::get().resumeTarget(this);
    ActionManager::get().resumeTarget(this);
    // Copy: a child's onEnter may add or remove siblings.
    std::vector<Ref<Node>> kids = getChildren();
    // Skips children that left since the copy was made, or that have already entered.
    for (Ref<Node>& child : kids)
        if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onExit() {
    std::vector<Ref<Node>> kids = getChildren();
    for (Ref<Node>& child : kids)
        if (child->parent_ == this && child->running_) child->onExit();
    Scheduler::get().pauseTarget(this);
    ActionManager::get().pauseTarget(this);
    running_ = false;
}

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // Off stage the action is added paused; onEnter resumes it.
    ActionManager::get().add(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    ActionManager::get().removeAll(this);
}

void Node::stopAction(Action* action) {
    ActionManager::get().remove(action);
}

int Node::numberOfRunningActions() const {
    return ActionManager::get().count(this);
}

void Node::scheduleUpdate() {
    Scheduler::get().schedule(this, nullptr, 0);
}

void Node::unscheduleUpdate() {
    Scheduler::get().unschedule(this, nullptr);
}

void Node::update(float) {}

void Node::unscheduleAllSelectors() {
    Scheduler::get().unscheduleAll(this);
}

void Node::scheduleTimer(TimerCallback cb, float interval) {
    if (!cb) return;
    Scheduler::get().schedule(this, cb, interval);
}

void Node::unscheduleTimer(TimerCallback cb) {
    // A null callback is the key scheduleUpdate uses, so passing one on would cancel the update()
    // timer.
    if (!cb) return;
    Scheduler::get().unschedule(this, cb);
}

bool Node::isTimerScheduled(TimerCallback cb) const {
    if (!cb) return false;
    return Scheduler::get().isScheduled(this, cb);
}

void Node::visit(DrawList& out, const Transform& parentToWorld) {
    // Skips the whole subtree, not just this node.
    if (!visible_) return;
    const Transform world = parentToWorld.concat(nodeToParentTransform());
    sortChildrenIfNeeded();
    size_t i = 0;
    // Relies on the sort above: children with negative z draw behind the node, and the second loop
    // carries on from the same index. With z values -1, 0 and 3, the order is -1, the node, 0, 3.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(out, world);
    draw(out, world);
    for (; i < children_.size(); ++i) children_[i]->visit(out, world);
}

void Node::draw(DrawList&, const Transform&) {}

DrawCommand Node::contentQuad(DrawCommand::Kind kind, const Transform& nodeToWorld) const {
    DrawCommand cmd;
    cmd.kind = kind;
    const float w = contentSize_.width, h = contentSize_.height;
    // Corners run bottom-left, bottom-right, top-right, top-left in the node's own space.
    cmd.corners[0] = nodeToWorld.apply({0, 0});
    cmd.corners[1] = nodeToWorld.apply({w, 0});
    cmd.corners[2] = nodeToWorld.apply({w, h});
    cmd.corners[3] = nodeToWorld.apply({0, h});
    // Uses this node's opacity alone; the ancestors' opacity is not multiplied in.
    cmd.color = {color_.r, color_.g, color_.b, opacity_};
    cmd.contentSize = contentSize_;
    return cmd;
}

}  // namespace eng
