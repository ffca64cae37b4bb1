// Left alone on the title menu, the driver walks the menus to the game it was asked to play.
#include "autoplay/Autoplay.h"
#include "campaign/GameGlobals.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "frontend/MainMenu.h"
#include "tests/soak/BotFixture.h"

namespace {

struct RouteCase {
    const char* name;
    autoplay::Route route;
    bool hard;
    int savedLevel;  // "levelSave" before the walk
    const char* arrivesAt;
    bool hardRun;  // for the shop: the run that starts is hard
    int level;     // for the shop: the level it starts at
};

class MenuRouteTest : public BotTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(MenuRouteTest, ReachesTheGameFromTheTitleMenu) {
    const RouteCase& c = GetParam();
    if (c.savedLevel) {
        // A run saved at the start of that level, as the controller writes it.
        eng::SettingsStore& store = eng::SettingsStore::get();
        store.setInteger("levelSave", c.savedLevel);
        store.setInteger("lvlTypeSave", c.savedLevel);
        store.setInteger("goalSave", 90);
        store.setInteger("increaseSave", 60);
        store.setFloat("spawnSave", 2.8f);
        store.setFloat("patienceSave", 6.9f);
        store.setFloat("movementSave", 4.8f);
        store.flush();
    }
    eng::SceneManager::get().replaceScene(MainMenu::scene().get());
    driver.frames(1);
    autoplay::BotOptions options;
    options.route = c.route;
    options.hardRuns = c.hard;
    autoplay::Autoplay walker(sink, options);
    for (int i = 0; i < 60 * 30 && screenClass() != c.arrivesAt; ++i) {
        walker.beforeFrame();
        driver.frames(1);
    }
    ASSERT_EQ(screenClass(), c.arrivesAt);
    if (c.route == autoplay::Route::Shop) {
        EXPECT_EQ(isHard, c.hardRun);
        EXPECT_EQ(currentLevel, c.level);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Routes, MenuRouteTest,
    ::testing::Values(
        RouteCase{"NewNormalRun", autoplay::Route::Shop, false, 0, "GameplayScene", false, 1},
        RouteCase{"NewHardRun", autoplay::Route::Shop, true, 0, "GameplayScene", true, 1},
        RouteCase{"SavedRunIsContinued", autoplay::Route::Shop, true, 2, "GameplayScene", false, 2},
        RouteCase{"MiniGame", autoplay::Route::MiniGame, false, 0, "EGGameplayScene", false, 0}),
    [](const ::testing::TestParamInfo<RouteCase>& param) { return param.param.name; });

}  // namespace
