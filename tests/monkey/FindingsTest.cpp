// What the monkey found, kept as plain tests.
#include <gtest/gtest.h>

#include "engine/Menu.h"
#include "engine/SceneManager.h"
#include "shop/GameplayScene.h"
#include "tests/shop/ShopFixture.h"

namespace {

using testing_support::GameDriver;

eng::Point itemWithText(const GameDriver& driver, const std::string& text) {
    for (eng::Node* node : driver.nodesWithText(text))
        if (dynamic_cast<eng::MenuItem*>(node)) return GameDriver::worldCentre(node);
    ADD_FAILURE() << "no item " << text;
    return {};
}

// A host that loses a finger's end and hands its id to the next finger: the old finger is
// cancelled, so the menu that held it takes taps again. It used to keep waiting for the lost
// finger and refuse every later touch, which left a paused level with no way out.
TEST_F(ShopTest, PauseMenuTakesTapsAfterItsFingerBeganAgainWithoutAnEnd) {
    startNormal();
    driver.tap(kPauseButton);
    ASSERT_TRUE(eng::SceneManager::get().isPaused());
    driver.down(3, itemWithText(driver, "RESUME"));
    driver.frames(1);
    driver.down(3, {20, 20});
    driver.frames(1);
    driver.up(3, {20, 20});
    driver.frames(1);
    EXPECT_TRUE(eng::SceneManager::get().isPaused());
    driver.tap(itemWithText(driver, "SAVE & QUIT"));
    driver.frames(1);
    EXPECT_EQ(driver.screenClass(), "MainMenu");
}

// The same for the drag of the order: the lost finger's drag ends as a cancelled one, and the
// order goes back to its place on the counter.
TEST_F(ShopTest, DragWhoseFingerBeganAgainPutsTheOrderBackOnTheCounter) {
    startNormal();
    tapStation("cups_stack.png");
    ASSERT_TRUE(shop()->cupPlaced);
    const eng::Point start = shop()->orderCup->getPosition();
    driver.down(2, kDragStart);
    driver.move(2, {200, 150});
    driver.frames(1);
    ASSERT_NE(shop()->orderCup->getPosition(), start);
    driver.down(2, {470, 20});
    driver.frames(1);
    EXPECT_EQ(shop()->orderCup->getPosition(), start);
    EXPECT_FALSE(shop()->draggingOrder);
    driver.up(2, {470, 20});
    driver.frames(1);
}

}  // namespace
