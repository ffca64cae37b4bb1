// The level results still: the shop just played, frozen under a level-up banner, with a jingle and
// one interstitial advertisement; five seconds later the next level.
#pragma once

#include "common/Screen.h"
#include "common/ShopStations.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Scene.h"

class ResultsScreen : public eng::Layer, public ScreenInput {
  public:
    static constexpr const char* kScreenClass = "ResultsScreen";
    // The results show this long before the next level.
    static constexpr float kNextLevelDelay = 5.0f;
    static eng::Ref<ResultsScreen> create() { return createScreen<ResultsScreen>(); }
    static eng::Ref<eng::Scene> scene() { return createScreenScene<ResultsScreen>(); }
    ~ResultsScreen() override = default;

    void onExit() override;
    bool init() override;
    bool onBack() override;
    double movesOnAfter() const override;

    void showInterstitial();
    void goToNextLevel(float dt);
    // Every station of the still calls this: the still does not react.
    void ph(eng::MenuItem* sender);

    // The menus of the containers the hard-mode arrangement moves; empty when the level has no
    // such container.
    eng::Menu* chocoSyrupMenu = nullptr;
    eng::Menu* strawSyrupMenu = nullptr;
    eng::Menu* caraSyrupMenu = nullptr;
    eng::Menu* milkMenu = nullptr;
    eng::Menu* greenTeaMenu = nullptr;
    eng::Menu* redTeaMenu = nullptr;
    eng::Menu* creamMenu = nullptr;

  private:
    void addStations();
    void arrangeHardModeContainers();

    shop::StationMenus stations_;
};
