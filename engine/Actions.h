// Actions: timed changes of a node, run by the action manager each unpaused frame.
//
// MoveTo, RotateTo (absolute angle, the short way round), DelayTime, Sequence, RepeatForever,
// CallFunc (calls back with the node) and Animate (frame animation).
// Rules:
//  - An action starts when runAction is called and is first stepped on the next frame.
//  - A sequence moves on in the same frame that a step ends: the time left over goes to the next
//    step, and an instant step (CallFunc) runs at once.
//  - Stopping all actions of a node stops them at once; a CallFunc that has not run never runs.
//  - The node is kept alive while its action steps, so a callback may remove it from its parent.
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/Sprite.h"

namespace eng {

class Action : public RefCounted {
  public:
    // Binds to its node and resets its progress. Called by runAction and by containers.
    virtual void startWithTarget(Node* target);
    // Advances by dt seconds; returns the time of dt that was not used because the action ended
    // (0 when it goes on).
    virtual float step(float dt) = 0;
    virtual bool isDone() const = 0;
    // Called when the action is stopped before it is done, or when it ends.
    virtual void stop();
    virtual float duration() const = 0;
    Node* target() const { return target_; }

  protected:
    Node* target_ = nullptr;
};

class IntervalAction : public Action {
  public:
    explicit IntervalAction(float duration);
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool isDone() const override { return elapsed_ >= duration_; }
    float duration() const override { return duration_; }
    // t from 0 to 1.
    virtual void update(float t) = 0;

  protected:
    float duration_;
    double elapsed_ = 0;
    bool firstStep_ = true;
};

class MoveTo : public IntervalAction {
  public:
    static Ref<MoveTo> create(float duration, Point to);
    MoveTo(float duration, Point to);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    Point from_, to_;
};

class RotateTo : public IntervalAction {
  public:
    static Ref<RotateTo> create(float duration, float degrees);
    RotateTo(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    float from_ = 0, to_, delta_ = 0;
};

class DelayTime : public IntervalAction {
  public:
    static Ref<DelayTime> create(float duration);
    explicit DelayTime(float duration) : IntervalAction(duration) {}
    void update(float) override {}
};

class Sequence : public Action {
  public:
    static Ref<Sequence> create(std::initializer_list<Ref<Action>> steps);
    explicit Sequence(std::vector<Ref<Action>> steps);
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool isDone() const override;
    void stop() override;
    float duration() const override;

  private:
    std::vector<Ref<Action>> steps_;
    size_t current_ = 0;
    bool started_ = false;
};

class RepeatForever : public Action {
  public:
    static Ref<RepeatForever> create(Action* inner);
    explicit RepeatForever(Action* inner);
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    float duration() const override { return 0; }

  private:
    Ref<Action> inner_;
};

// Calls fn(node) once.
class CallFunc : public Action {
  public:
    static Ref<CallFunc> create(std::function<void(Node*)> fn);
    // Calls (target->*method)(node), e.g. CallFunc::create(this, &EGGameplayScene::removeEgg).
    template <class T, class Arg>
    static Ref<CallFunc> create(T* target, void (T::*method)(Arg*)) {
        return create([target, method](Node* n) { (target->*method)(static_cast<Arg*>(n)); });
    }
    template <class T>
    static Ref<CallFunc> create(T* target, void (T::*method)()) {
        return create([target, method](Node*) { (target->*method)(); });
    }
    explicit CallFunc(std::function<void(Node*)> fn);
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool isDone() const override { return done_; }
    float duration() const override { return 0; }

  private:
    std::function<void(Node*)> fn_;
    bool done_ = false;
};

// Frames of one or more textures with a fixed delay per frame.
class Animation : public RefCounted {
  public:
    static Ref<Animation> create();
    void addSpriteFrame(Texture* texture, Rect rect);
    void setDelayPerUnit(float seconds) { delay_ = seconds; }  // [0.1]
    float delayPerUnit() const { return delay_; }
    // Animate puts back the sprite's frame from before the run when the run ends. [false]
    void setRestoreOriginalFrame(bool restore) { restore_ = restore; }
    bool restoreOriginalFrame() const { return restore_; }
    const std::vector<SpriteFrame>& frames() const { return frames_; }

  private:
    std::vector<SpriteFrame> frames_;
    float delay_ = 0.1f;
    bool restore_ = false;
};

// Shows the animation's frames on a Sprite; lasts frames x delay.
class Animate : public IntervalAction {
  public:
    static Ref<Animate> create(Animation* animation);
    explicit Animate(Animation* animation);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Animation* animation() const { return animation_.get(); }

  private:
    Ref<Animation> animation_;
    SpriteFrame original_;
    int shown_ = -1;
};

}  // namespace eng
