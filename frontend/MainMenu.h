// The title menu: the title picture and tune, and four seconds later the board with the buttons to
// the main game, the mini-game, the more games list and the about menu.
#pragma once

#include "common/Screen.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Scene.h"

// The title tune a main menu left playing when it went to the more games list (0: none); the next
// main menu stops it before it plays its own.
extern unsigned titleTuneLeftPlaying;

class MainMenu : public eng::Layer, public ScreenInput {
  public:
    static constexpr const char* kScreenClass = "MainMenu";
    static eng::Ref<MainMenu> create() { return createScreen<MainMenu>(); }
    static eng::Ref<eng::Scene> scene() { return createScreenScene<MainMenu>(); }
    ~MainMenu() override = default;

    bool init() override;
    bool onBack() override;
    void onExit() override;

    virtual void showMenu(float dt);
    virtual void startGame(eng::MenuItem* sender);
    virtual void goToAbout(eng::MenuItem* sender);
    virtual void goToEggMenu(eng::MenuItem* sender);
    virtual void goToMoreApps(eng::MenuItem* sender);

    // The effect id of the title tune, to cut it off when leaving for a game or the about menu.
    unsigned titleTuneId = 0;
    // Start or Mini-game has been chosen; the other of the two must not start a second change.
    bool isLeaving = false;

  private:
    void stopTitleTune();
};
