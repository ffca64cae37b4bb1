// The router: every screen id builds its own screen, and the running scene of an id is found on
// the stage (the controller finds the shop this way instead of keeping a pointer to it).
#include "common/Navigation.h"
#include "engine/SceneManager.h"
#include "tests/screens/ScreensFixture.h"

namespace screens_test {
namespace {

using nav::ScreenId;

struct Named {
    ScreenId id;
    const char* screenClass;
};
// A route to the wrong screen would go unnoticed until a player took it.
constexpr Named kScreens[] = {
    {ScreenId::SplashScreen, "SplashScreen"},
    {ScreenId::MainMenu, "MainMenu"},
    {ScreenId::About, "About"},
    {ScreenId::Credits, "Credits"},
    {ScreenId::HowToPlay, "HowToPlay"},
    {ScreenId::Privacy, "Privacy"},
    {ScreenId::MoreApps, "MoreApps"},
    {ScreenId::DifficultySelect, "DifficultySelect"},
    {ScreenId::EraseSaveScreen, "EraseSaveScreen"},
    {ScreenId::NoSaveScreen, "NoSaveScreen"},
    {ScreenId::ResultsScreen, "ResultsScreen"},
    {ScreenId::GameOver, "GameOver"},
    {ScreenId::HighScores, "HighScores"},
    {ScreenId::EGHighScores, "EGHighScores"},
    {ScreenId::GameplayScene, "GameplayScene"},
    {ScreenId::EGMainMenu, "EGMainMenu"},
    {ScreenId::EGHowTo, "EGHowTo"},
    {ScreenId::EGEraseSaveScreen, "EGEraseSaveScreen"},
    {ScreenId::EGNoSaveScreen, "EGNoSaveScreen"},
    {ScreenId::EGGameplayScene, "EGGameplayScene"},
    {ScreenId::EGResultsScene, "EGResultsScene"},
    {ScreenId::EGGameOver, "EGGameOver"},
};

TEST_F(ScreensTest, EveryScreenIdBuildsItsOwnScreen) {
    for (const Named& screen : kScreens) {
        eng::Ref<eng::Scene> scene = nav::makeScene(screen.id);
        ASSERT_EQ(scene->getChildrenCount(), 1u) << screen.screenClass;
        EXPECT_STREQ(scene->getChildren()[0]->screenClass(), screen.screenClass);
    }
}

TEST_F(ScreensTest, RunningSceneOfAnIdIsFoundOnlyOnceItRuns) {
    driver.start(nav::makeScene(ScreenId::MainMenu).get());
    eng::Scene* menu = eng::SceneManager::get().runningScene();
    EXPECT_EQ(nav::runningScene(ScreenId::MainMenu), menu);
    EXPECT_EQ(nav::runningScene(ScreenId::About), nullptr);

    // While the change is pending the old scene still runs.
    nav::replace(ScreenId::About);
    EXPECT_EQ(nav::runningScene(ScreenId::About), nullptr);
    EXPECT_EQ(nav::runningScene(ScreenId::MainMenu), menu);
    driver.frames(1);
    EXPECT_EQ(nav::runningScene(ScreenId::MainMenu), nullptr);
    EXPECT_EQ(nav::runningScene(ScreenId::About), eng::SceneManager::get().runningScene());
}

}  // namespace
}  // namespace screens_test
