#include <string>
#include <vector>

#include "engine/Menu.h"
#include "engine/SceneManager.h"
#include "engine/Touch.h"
#include "tests/engine/EngineFixture.h"

namespace engine_test {
namespace {

class MenuTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        writePng("button.png", 40, 40);
        writePng("button_on.png", 40, 40);
        layer = stage();
    }
    // A menu at `pos` holding one 40 x 40 item that counts its activations.
    eng::Menu* addMenu(eng::Point pos, float scale = 1, eng::Node* parent = nullptr) {
        auto it = eng::MenuItemImage::createWithFiles("button.png", "button_on.png");
        it->setCallback([this](eng::MenuItem*) { ++taps; });
        item = it.get();
        auto menu = eng::Menu::create({it.get()});
        menu->setPosition(pos);
        menu->setScale(scale);
        (parent ? parent : layer)->addChild(menu.get());
        return menu.get();
    }
    void down(eng::Point p) { eng::TouchDispatcher::get().touchesBegan({{1, p}}); }
    void move(eng::Point p) { eng::TouchDispatcher::get().touchesMoved({{1, p}}); }
    void up(eng::Point p) { eng::TouchDispatcher::get().touchesEnded({{1, p}}); }

    eng::Layer* layer = nullptr;
    eng::MenuItemImage* item = nullptr;
    int taps = 0;
};

// A menu scaled to nothing shows nowhere: no touch reaches its item, not even where the item
// would be unscaled, and it answers again once it has grown.
TEST_F(MenuTest, MenuScaledToNothingTakesNoTouch) {
    for (eng::Point scale : {eng::Point{0, 0}, eng::Point{0, 1}, eng::Point{1, 0}}) {
        SCOPED_TRACE(std::to_string(scale.x) + " x " + std::to_string(scale.y));
        eng::Menu* menu = addMenu({300, 200});
        menu->setScaleX(scale.x);
        menu->setScaleY(scale.y);
        taps = 0;
        for (eng::Point p : {eng::Point{10, 10}, eng::Point{300, 200}, eng::Point{0, 0}}) tap(p);
        EXPECT_EQ(taps, 0);
        menu->setScale(1);
        tap(item->convertToWorldSpace({20, 20}));
        EXPECT_EQ(taps, 1);
        menu->removeFromParent();
    }
}

TEST_F(MenuTest, ScaledMenuShowsAndHitsItsItemWhereTheGeometrySays) {
    addMenu({90, 138}, 0.75f);
    const eng::Point centre = item->convertToWorldSpace({20, 20});
    EXPECT_NEAR(centre.x, 150, 1e-3);
    EXPECT_NEAR(centre.y, 178, 1e-3);
    // At three quarters of 40 points the item reaches 15 points either side of its centre.
    struct Probe {
        eng::Point at;
        bool hits;
    };
    const Probe probes[] = {{{150, 178}, true},  {{164, 178}, true},  {{150, 192.5f}, true},
                            {{166, 178}, false}, {{150, 194}, false}, {{90, 138}, false},
                            {{110, 158}, false}};
    for (const Probe& p : probes) {
        SCOPED_TRACE(std::to_string(p.at.x) + "," + std::to_string(p.at.y));
        taps = 0;
        tap(p.at);
        EXPECT_EQ(taps, p.hits ? 1 : 0);
    }
}

TEST_F(MenuTest, HiddenOrDisabledMenusLetTheTouchThrough) {
    auto holder = eng::Node::create();
    layer->addChild(holder.get());
    addMenu({240, 160}, 1, holder.get());
    struct Case {
        const char* name;
        bool holderVisible, itemVisible, itemEnabled, hits;
    };
    const Case cases[] = {{"shown", true, true, true, true},
                          {"hidden ancestor", false, true, true, false},
                          {"hidden item", true, false, true, false},
                          {"disabled item", true, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        holder->setVisible(c.holderVisible);
        item->setVisible(c.itemVisible);
        item->setEnabled(c.itemEnabled);
        taps = 0;
        tap({240, 160});
        EXPECT_EQ(taps, c.hits ? 1 : 0);
    }
}

TEST_F(MenuTest, ActivatesOnReleaseOverTheItemOnly) {
    addMenu({240, 160});
    down({240, 160});
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(item->selectedSprite()->isVisible());
    EXPECT_FALSE(item->normalSprite()->isVisible());
    EXPECT_EQ(taps, 0);
    move({300, 160});
    EXPECT_FALSE(item->isSelected());
    up({300, 160});
    EXPECT_EQ(taps, 0);
    EXPECT_TRUE(item->normalSprite()->isVisible());

    // Sliding off and back on still counts.
    down({240, 160});
    move({300, 160});
    move({245, 165});
    up({245, 165});
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(item->isSelected());
}

TEST_F(MenuTest, MenuThatLeavesTheStageMidTouchTakesTapsWhenItReturns) {
    eng::Menu* menu = addMenu({240, 160});
    eng::Ref<eng::Menu> keep(menu);
    down({240, 160});
    menu->removeFromParent(false);  // e.g. its scene covered by a pushed one
    EXPECT_FALSE(item->isSelected());
    up({240, 160});
    layer->addChild(menu);
    tap({240, 160});
    EXPECT_EQ(taps, 1);
}

TEST_F(MenuTest, InvisibleByOpacityStillTakesTaps) {
    eng::Menu* menu = addMenu({240, 160}, 1.25f);
    menu->setOpacity(0);
    EXPECT_EQ(item->getOpacity(), 0);
    EXPECT_EQ(item->normalSprite()->getOpacity(), 0);
    // Scaled by 1.25 the 40-point item is 50 wide: 24 points off its centre is still on it.
    const eng::Point centre = item->convertToWorldSpace({20, 20});
    tap({centre.x + 24, centre.y});
    EXPECT_EQ(taps, 1);
}

// One handler can serve many items: each tap hands it the item, which carries its own value.
TEST_F(MenuTest, OneHandlerReadsTheValueOfTheTappedItem) {
    std::vector<int> got;
    const auto handler = [&](eng::MenuItem* sender) { got.push_back(sender->value()); };
    const eng::Point spots[3] = {{100, 100}, {200, 100}, {300, 100}};
    for (int i = 0; i < 3; ++i) {
        addMenu(spots[i]);
        item->setValue(10 + i);
        item->setCallback(handler);
    }
    for (int i : {2, 0, 2, 1}) tap(spots[i]);
    EXPECT_EQ(got, (std::vector<int>{12, 10, 12, 11}));
    EXPECT_EQ(taps, 0) << "the handler replaced the counting one";
}

TEST_F(MenuTest, ItemsAlignAroundTheMenuOrigin) {
    eng::Menu* menu = addMenu({240, 160});
    auto second = eng::MenuItemImage::createWithFiles("button.png", "button_on.png");
    second->setScale(0.5f);
    menu->addChild(second.get());
    menu->alignItemsVerticallyWithPadding(10);
    // Heights 40 and 20 with 10 between: 70 in all, first on top.
    EXPECT_EQ(item->getPosition(), eng::Point(0, 15));
    EXPECT_EQ(second->getPosition(), eng::Point(0, -25));
    menu->alignItemsHorizontallyWithPadding(10);
    EXPECT_EQ(item->getPosition(), eng::Point(-15, 0));
    EXPECT_EQ(second->getPosition(), eng::Point(25, 0));
}

TEST_F(MenuTest, SpriteItemKeepsTheFlipOfItsPictureAndIsFoundOnce) {
    auto normal = eng::Sprite::create("button.png");
    normal->setFlipX(true);
    auto it = eng::MenuItemSprite::createWithSprites(normal.get(), nullptr);
    auto menu = eng::Menu::create({it.get()});
    menu->setPosition(100, 100);
    layer->addChild(menu.get());
    EXPECT_EQ(it->getContentSize(), eng::Size(40, 40));
    EXPECT_EQ(it->getChildrenCount(), 0u);  // the picture is part of the button, not a node
    frames(1);
    const eng::DrawList& dl = eng::SceneManager::get().drawList();
    ASSERT_EQ(dl.commands.size(), 1u);
    EXPECT_TRUE(dl.commands[0].flipX);
    EXPECT_EQ(dl.commands[0].corners[0], eng::Point(80, 80));
    EXPECT_EQ(dl.commands[0].corners[2], eng::Point(120, 120));
}

// Of two menus over one spot, the one with the lower touch priority takes the touch, also when
// its priority changes while it is on stage.
TEST_F(MenuTest, LowerTouchPriorityTakesTheTouchOverAnEarlierMenu) {
    addMenu({100, 100});
    eng::MenuItemImage* under = item;
    int underTaps = 0;
    under->setCallback([&](eng::MenuItem*) { ++underTaps; });
    eng::Menu* over = addMenu({100, 100});
    tap({100, 100});
    EXPECT_EQ(underTaps, 1) << "equal priorities: the menu registered first takes it";
    EXPECT_EQ(taps, 0);
    over->setTouchPriority(eng::TouchDispatcher::kMenuPriority - 1);
    EXPECT_EQ(over->touchPriority(), eng::TouchDispatcher::kMenuPriority - 1);
    tap({100, 100});
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(under->isSelected());
    // Off stage and back, it keeps its place in the order.
    eng::Ref<eng::Menu> keep(over);
    over->removeFromParent(false);
    layer->addChild(over);
    tap({100, 100});
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(underTaps, 1);
}

}  // namespace
}  // namespace engine_test
