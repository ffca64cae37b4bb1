/*
 * Builds small node trees and checks how they map points, order and draw their children, and start
 * or stop with the stage. The transform cases run from a table, each through one parameterised
 * body that maps a point out to the parent and back. The drawing tests pass a DrawList to visit()
 * and read back the commands, counting texture runs to see which neighbours share an image.
 * Watched writes its enter and exit calls to a log owned by the test, so the order across a
 * subtree can be compared as a list.
 */
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/SceneManager.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "tests/engine/EngineFixture.h"

namespace engine_test {
namespace {

using eng::Point;

class NodeTest : public EngineTest {};

struct TransformCase {
    // Becomes the suffix of the test's name, and GoogleTest takes only letters, digits and
    // underscores there, with no two cases alike.
    const char* name;
    Point position, anchor;
    // When true, the position places the node's origin instead of its anchor point; the anchor
    // stays the pivot for scale and rotation.
    bool ignoreAnchor;
    float scale, rotation;
    Point local, expected;  // content size is 40 x 20 throughout
};

// GoogleTest finds this overload by argument lookup and uses it to print the parameter; without it
// a failure would show the struct as raw bytes.
void PrintTo(const TransformCase& c, std::ostream* os) {
    *os << c.name;
}

class NodeTransform : public EngineTest, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(NodeTransform, MapsLocalPointsIntoTheParent) {
    const TransformCase& c = GetParam();
    auto node = eng::Node::create();
    node->setContentSize({40, 20});
    node->setPosition(c.position);
    node->setAnchorPoint(c.anchor);
    node->setIgnoreAnchorForPosition(c.ignoreAnchor);
    node->setScale(c.scale);
    node->setRotation(c.rotation);
    const Point got = node->nodeToParentTransform().apply(c.local);
    EXPECT_NEAR(got.x, c.expected.x, 1e-4);
    EXPECT_NEAR(got.y, c.expected.y, 1e-4);
    // The node has no parent, so the point in parent space can be handed to convertToNodeSpace as
    // it is. The way back adds rounding of its own, hence the wider tolerance.
    const Point back = node->convertToNodeSpace(got);
    EXPECT_NEAR(back.x, c.local.x, 1e-3);
    EXPECT_NEAR(back.y, c.local.y, 1e-3);
}

// With a 40 x 20 node and anchor 0.5, the pivot is (20, 10). Scaling by 2 puts the corner (40, 20)
// at (100, 50) + 2 * (20, 10) = (140, 70). With the anchor ignored and scale 0.5, the origin lands
// at (20, 10) - 0.5 * (20, 10) = (10, 5).
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeTransform,
    ::testing::Values(
        TransformCase{
            "AnchorLandsOnThePosition", {100, 50}, {0.5f, 0.5f}, false, 1, 0, {20, 10}, {100, 50}},
        TransformCase{
            "ScaleAboutTheAnchor", {100, 50}, {0.5f, 0.5f}, false, 2, 0, {40, 20}, {140, 70}},
        TransformCase{"RotationIsClockwise", {0, 0}, {0, 0}, false, 1, 90, {10, 0}, {0, -10}},
        TransformCase{
            "IgnoredAnchorPlacesTheOrigin", {90, 138}, {0.5f, 0.5f}, true, 1, 0, {0, 0}, {90, 138}},
        TransformCase{
            "IgnoredAnchorStillPivots", {0, 0}, {0.5f, 0.5f}, true, 0.5f, 0, {0, 0}, {10, 5}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(NodeTest, EqualZKeepsInsertionOrderAndNegativeZDrawsBehind) {
    writePng("a.png", 2, 2);
    writePng("b.png", 2, 2);
    writePng("c.png", 2, 2);
    auto parent = eng::Sprite::create("a.png");
    auto back = eng::Sprite::create("b.png");
    auto front1 = eng::Sprite::create("c.png");
    auto front2 = eng::Sprite::create("c.png");
    parent->addChild(front1.get(), 1, 11);
    // Added second but with z -1, so it must move ahead of front1 in the child list.
    parent->addChild(back.get(), -1);
    parent->addChild(front2.get(), 1, 11);
    const auto& kids = parent->getChildren();
    ASSERT_EQ(kids.size(), 3u);
    EXPECT_EQ(kids[0].get(), back.get());
    EXPECT_EQ(kids[1].get(), front1.get());
    EXPECT_EQ(kids[2].get(), front2.get());
    // Both front sprites carry tag 11; the lookup gives the first in child order.
    EXPECT_EQ(parent->getChildByTag(11), front1.get());
    eng::DrawList dl;
    parent->visit(dl, eng::Transform{});
    std::vector<std::string> order;
    for (const auto& cmd : dl.commands) order.push_back(cmd.texture->file());
    // The parent draws itself between its negative and its other children. The two neighbouring
    // c.png commands count as one run, which makes three runs of four commands.
    EXPECT_EQ(order, (std::vector<std::string>{"b.png", "a.png", "c.png", "c.png"}));
    EXPECT_EQ(dl.textureRuns(), 3);
}

// Logs its lifecycle and owns a timer, to see what removal does to a subtree.
class Watched : public eng::Node {
  public:
    // The log is borrowed and must outlive the node; the test declares it before its nodes, so it
    // is destroyed after them.
    Watched(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
    void onEnter() override {
        // The base call enters the children, so logging after it puts a child's line before its
        // parent's. onExit logs before its base call, which turns the order round.
        eng::Node::onEnter();
        log_->push_back(name_ + ".enter");
    }
    void onExit() override {
        log_->push_back(name_ + ".exit");
        eng::Node::onExit();
    }
    void tick(float) {}

  private:
    std::string name_;
    std::vector<std::string>* log_;
};

TEST_F(NodeTest, RemovalExitsAndCleansTheWholeSubtree) {
    eng::Layer* layer = stage();
    std::vector<std::string> log;
    auto parent = eng::makeRef<Watched>("parent", &log);
    auto child = eng::makeRef<Watched>("child", &log);
    parent->addChild(child.get());
    layer->addChild(parent.get());
    // The timer sits on the child while only the parent is removed below, so its count shows
    // whether cleanup reaches down the tree.
    child->schedule(&Watched::tick, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"child.enter", "parent.enter"}));
    // False asks for removal without cleanup: the subtree exits, but its timers stay registered
    // for a later return to the stage.
    layer->removeChild(parent.get(), false);
    EXPECT_EQ(log, (std::vector<std::string>{"child.enter", "parent.enter", "parent.exit",
                                             "child.exit"}));
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(eng::Scheduler::get().timerCount(child.get()), 1);  // held, not dropped
    layer->addChild(parent.get());
    layer->removeChild(parent.get(), true);
    EXPECT_EQ(eng::Scheduler::get().timerCount(child.get()), 0);
    EXPECT_EQ(parent->getParent(), nullptr);
}

TEST_F(NodeTest, SpritesOfAMissingFileDrawNothing) {
    testing::internal::CaptureStderr();
    auto a = eng::Sprite::create("nowhere.png");
    auto b = eng::Sprite::create("nowhere.png", eng::Rect(0, 0, 5, 5));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(a->getTexture(), nullptr);
    EXPECT_EQ(a->getContentSize(), eng::Size(0, 0));
    // Reported once for the file, however many sprites ask.
    size_t count = 0;
    // Searching on from at + 1 steps past the match just counted; from at itself the loop would
    // find it again and never end.
    for (size_t at = err.find("nowhere.png"); at != std::string::npos;
         at = err.find("nowhere.png", at + 1))
        ++count;
    EXPECT_EQ(count, 1u);
    eng::DrawList dl;
    a->visit(dl, eng::Transform{});
    b->visit(dl, eng::Transform{});
    EXPECT_TRUE(dl.commands.empty());
}

TEST_F(NodeTest, BatchAndAtlasDraw) {
    writePng("sheet.png", 64, 64);
    auto batch = eng::SpriteBatch::create("sheet.png");
    // The handle from createWithTexture dies with the statement, so from then on the batch's own
    // reference keeps the sprite.
    for (int i = 0; i < 3; ++i)
        batch->addChild(
            eng::Sprite::createWithTexture(batch->getTexture(), eng::Rect(0, 0, 8, 8)).get());
    writePng("digits.png", 40, 32);  // 4 cells across, 2 rows of 10 x 16
    auto digits = eng::LabelAtlas::create("0259", "digits.png", 10, 16, '0');
    EXPECT_EQ(digits->getContentSize(), eng::Size(40, 16));
    eng::DrawList dl;
    batch->visit(dl, eng::Transform{});
    digits->visit(dl, eng::Transform{});
    EXPECT_EQ(dl.textureRuns(), 2);
    // Three sprites and the glyphs '0', '2' and '5' make six commands. The cell is the character's
    // distance from '0': '5' is cell 5, which at four to a row is column 1, row 1, or (10, 16) in
    // the image.
    ASSERT_EQ(dl.commands.size(), 6u);  // '9' lies beyond the 8 cells and shows nothing
    EXPECT_NE(dl.commands[0].batchId, 0);
    EXPECT_EQ(dl.commands[2].batchId, dl.commands[0].batchId);
    EXPECT_EQ(dl.commands[4].texRect, eng::Rect(20, 0, 10, 16));   // '2'
    EXPECT_EQ(dl.commands[5].texRect, eng::Rect(10, 16, 10, 16));  // '5'
    // Third character, so two widths of 10 from the left. The content width of 40 above likewise
    // counts '9', though it draws nothing.
    EXPECT_EQ(dl.commands[5].corners[0], Point(20, 0));
}

// A batch draws its children as one run of its own image, so it takes nothing else as a child.
TEST_F(NodeTest, BatchRefusesChildrenThatAreNotSpritesOfItsImage) {
    writePng("sheet.png", 64, 64);
    writePng("other.png", 16, 16);
    auto batch = eng::SpriteBatch::create("sheet.png");
    auto own = eng::Sprite::createWithTexture(batch->getTexture(), eng::Rect(0, 0, 8, 8));
    auto foreign = eng::Sprite::create("other.png");
    auto plain = eng::Node::create();
    auto layer = eng::LayerColor::create(eng::Color4{1, 2, 3, 255});
    // A braced list in a range-for needs one element type, hence the casts to Node*.
    for (eng::Node* refused : {static_cast<eng::Node*>(foreign.get()), plain.get(),
                               static_cast<eng::Node*>(layer.get())}) {
        batch->addChild(refused);
        EXPECT_EQ(refused->getParent(), nullptr);
    }
    batch->addChild(own.get());
    EXPECT_EQ(own->getParent(), batch.get());
    // One child also shows that no refused node was kept in the list while its parent pointer
    // stayed null.
    ASSERT_EQ(batch->getChildren().size(), 1u);
    eng::DrawList dl;
    batch->visit(dl, eng::Transform{});
    EXPECT_EQ(dl.textureRuns(), 1);
}

}  // namespace
}  // namespace engine_test
