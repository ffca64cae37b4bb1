// The pause tap that arrives as a level ends: its finger goes down on the pause button before the
// end and comes up in the frame in which the scene change is pending.
#pragma once

#include <gtest/gtest.h>

#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "tests/support/GameDriver.h"

namespace testing_support {

// What must follow the end: the next screen, how long it stays, the screen after it and a value
// it stores meanwhile (the won level, or the lost run's score in the table).
struct AfterTheEnd {
    const char* nextScreen;
    double secondsOnIt;
    const char* afterIt;
    const char* key;
    int value;
};

// Lifts finger `id` from `pauseButton` while the change is pending: the leaving screen's HUD
// takes no pause and opens no overlay (tag `overlayTag`), and the screens after it run on.
inline void liftPauseFingerAndFollow(GameDriver& driver, int id, eng::Point pauseButton,
                                     const eng::Node* hud, int overlayTag,
                                     const AfterTheEnd& after) {
    eng::SceneManager& manager = eng::SceneManager::get();
    ASSERT_TRUE(manager.hasPendingSceneChange());
    driver.up(id, pauseButton);
    EXPECT_FALSE(manager.isPaused());
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->getChildByTag(overlayTag), nullptr);
    driver.frames(1);
    ASSERT_EQ(driver.screenClass(), after.nextScreen);
    EXPECT_FALSE(manager.isPaused());
    driver.advance(after.secondsOnIt);
    EXPECT_EQ(driver.screenClass(), after.afterIt);
    EXPECT_FALSE(manager.isPaused());
    EXPECT_EQ(eng::SettingsStore::get().getInteger(after.key, -1), after.value);
}

}  // namespace testing_support
