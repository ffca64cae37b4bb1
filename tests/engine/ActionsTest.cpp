/*
 * Runs actions on nodes of a live stage and checks where they stand after a counted number of
 * frames. Each test builds on a running layer from the fixture, starts actions with runAction and
 * lets time pass only through frames(), at 1/60 s a step. Durations therefore translate into exact
 * frame counts, such as 0.5 s into 30 frames. Several tests also arrange references so that a
 * callback or a release destroys nodes while actions are being processed.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/SceneManager.h"
#include "engine/Scheduler.h"
#include "engine/TextureCache.h"
#include "tests/engine/EngineFixture.h"

namespace engine_test {
namespace {

class ActionsTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The base SetUp must come first, since stage() starts its scene in the fresh engine made
        // there.
        layer = stage();
    }
    long frame() const { return eng::SceneManager::get().frame(); }
    // A plain pointer without a reference of its own: the running scene keeps the layer alive.
    eng::Layer* layer = nullptr;
    std::vector<std::string> log;
};

TEST_F(ActionsTest, SequenceHandsLeftoverTimeOnAndRunsInstantStepsAtOnce) {
    auto node = eng::Node::create();
    layer->addChild(node.get());
    long calledAt = 0;
    // stage() has already run a frame, so the callback's frame is measured from here and not from
    // zero.
    const long start = frame();
    node->runAction(
        eng::Sequence::create({eng::MoveTo::create(0.5f, {100, 50}),
                               eng::CallFunc::create([&](eng::Node*) { calledAt = frame(); })}));
    // 15 frames are 0.25 s, half of the move, so x is near 50.
    frames(15);
    EXPECT_NEAR(node->getPosition().x, 50, 0.5);
    frames(15);
    EXPECT_EQ(node->getPosition(), eng::Point(100, 50));
    EXPECT_EQ(calledAt - start, 30);  // the same frame the move ends
    EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST_F(ActionsTest, CallFuncThatRemovesItsNodeEndsTheSequence) {
    // The parent holds the only reference: removal would free the node mid-step without the
    // action manager's hold.
    eng::Node* node = nullptr;
    {
        // The local reference ends with this scope, which leaves the parent as the only owner, as
        // the count of 1 confirms.
        auto ref = eng::Node::create();
        node = ref.get();
        layer->addChild(node);
    }
    ASSERT_EQ(node->referenceCount(), 1);
    node->runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.1f), eng::CallFunc::create([&](eng::Node* n) {
             log.push_back("remove");
             n->removeFromParent(true);
             n->setScale(2);  // still alive until the step returns
         }),
         eng::CallFunc::create([&](eng::Node*) { log.push_back("after"); })}));
    frames(20);
    // The second callback must not run, although it takes no time and would otherwise follow in
    // the same frame.
    EXPECT_EQ(log, std::vector<std::string>{"remove"});
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(ActionsTest, ActionOnANodeOffStageWaitsForItToEnter) {
    auto node = eng::Node::create();
    node->runAction(eng::MoveTo::create(0.1f, {10, 0}));
    // 30 frames are five times the action's length. Time off stage must not count, so the move
    // still needs its full 6 frames after the node enters.
    frames(30);
    EXPECT_EQ(node->getPosition(), eng::Point(0, 0));
    layer->addChild(node.get());
    frames(6);
    EXPECT_EQ(node->getPosition(), eng::Point(10, 0));
}

TEST_F(ActionsTest, StoppedActionsNeverCallBack) {
    auto node = eng::Node::create();
    layer->addChild(node.get());
    node->runAction(
        eng::Sequence::create({eng::DelayTime::create(0.2f),
                               eng::CallFunc::create([&](eng::Node*) { log.push_back("late"); })}));
    // The delay lasts 12 frames, so the stop at 5 comes well before the callback is due.
    frames(5);
    node->stopAllActions();
    frames(30);
    EXPECT_TRUE(log.empty());
    // Removal with cleanup stops the actions of the whole subtree.
    auto child = eng::Node::create();
    node->addChild(child.get());
    // An instant action does not run inside runAction but waits for a frame. The removal comes
    // before the next one, so nothing is logged.
    child->runAction(eng::CallFunc::create([&](eng::Node*) { log.push_back("child"); }));
    layer->removeChild(node.get(), true);
    frames(2);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(child->numberOfRunningActions(), 0);
}

TEST_F(ActionsTest, ReleasingAnActionMayFreeNodesThatHaveActionsOfTheirOwn) {
    auto node = eng::Node::create();
    layer->addChild(node.get());
    for (int i = 0; i < 8; ++i) {
        // The callback holds the only reference to a node whose own action waits off stage.
        auto held = eng::Node::create();
        held->runAction(eng::MoveTo::create(1, {1, 1}));
        // The delays end after 3, 6, 9, 12 and more frames, so 10 frames finish three sequences
        // and leave five. Releasing a sequence destroys its callback and with it the held node,
        // whose own action must then go too, while the manager is still busy with the first
        // release.
        node->runAction(eng::Sequence::create(
            {eng::DelayTime::create(0.05f * float(i + 1)),
             eng::CallFunc::create([held](eng::Node*) { held->setScale(2); })}));
    }
    frames(10);  // three sequences finish and are released in the frame loop
    EXPECT_EQ(node->numberOfRunningActions(), 5);
    node->stopAllActions();  // the rest are released outside it
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    frames(1);
}

TEST_F(ActionsTest, RepeatForeverCarriesLeftoverTimeIntoEachPass) {
    auto node = eng::Node::create();
    layer->addChild(node.get());
    int passes = 0;
    node->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::DelayTime::create(0.1f), eng::CallFunc::create([&](eng::Node*) { ++passes; })})));
    frames(60 * 60);
    // 3600 frames are 60 s, or 600 passes of 0.1 s. If rounding stretched each pass from 6 to 7
    // frames, only about 514 would fit.
    EXPECT_NEAR(passes, 600, 1);
}

TEST_F(ActionsTest, RotateToTurnsTheShortWayRound) {
    auto node = eng::Node::create();
    layer->addChild(node.get());
    node->setRotation(350);
    node->runAction(eng::RotateTo::create(1.0f, 10));
    frames(30);
    // The short way from 350 to 10 is 20 degrees up, so halfway is 360; the long way would pass
    // 180. The angle may end as 370, hence the fmod below.
    EXPECT_NEAR(node->getRotation(), 360, 0.5);
    frames(30);
    EXPECT_NEAR(std::fmod(node->getRotation(), 360.0f), 10, 1e-3);
}

TEST_F(ActionsTest, AnimateRestoresTheOriginalFrameOnlyWhenAsked) {
    writePng("sheet.png", 64, 16);
    eng::Texture* sheet = eng::TextureCache::get().addImage("sheet.png");
    ASSERT_NE(sheet, nullptr);
    for (bool restore : {true, false}) {
        SCOPED_TRACE(restore ? "restore" : "keep last");
        auto sprite = eng::Sprite::createWithTexture(sheet, eng::Rect(0, 0, 16, 16));
        layer->addChild(sprite.get());
        auto anim = eng::Animation::create();
        // The three frames start at x 16, 32 and 48. The sprite's own picture starts at 0, so the
        // x of its rectangle tells which one is showing.
        for (int i = 1; i < 4; ++i) anim->addSpriteFrame(sheet, eng::Rect(16.0f * i, 0, 16, 16));
        anim->setDelayPerUnit(0.1f);
        anim->setRestoreOriginalFrame(restore);
        sprite->runAction(eng::Animate::create(anim.get()));
        frames(9);
        EXPECT_EQ(sprite->getTextureRect().origin.x, 32);  // second frame at 0.15 s
        // 21 frames in all make 0.35 s, past the animation's 0.3 s, so it has ended.
        frames(12);
        EXPECT_EQ(sprite->getTextureRect().origin.x, restore ? 0 : 48);
        layer->removeChild(sprite.get());
    }
}

}  // namespace
}  // namespace engine_test
