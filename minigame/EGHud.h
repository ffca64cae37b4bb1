// The mini-game's heads-up display: caught cupcakes, the combo, the lives and the pause overlay.
// It also owns the rules for points, combo and the extra life; the values live in the mini-game's
// globals.
#pragma once

#include "common/PauseBoard.h"
#include "common/Screen.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

class EGHud : public eng::Layer, public ScreenInput {
  public:
    static constexpr const char* kScreenClass = "EGHud";
    // The pause overlay is found again by this tag.
    static constexpr int kPauseOverlayTag = common::kPauseOverlayTag;
    // Every this many catches in a row win a life back while fewer than three are left.
    static constexpr int kCatchesPerExtraLife = 20;

    static eng::Ref<EGHud> create() { return createScreen<EGHud>(); }
    static eng::Ref<eng::Scene> scene() { return createScreenScene<EGHud>(); }
    ~EGHud() override = default;

    bool init() override;
    bool onBack() override {
        togglePause();
        return true;
    }
    bool onPauseKey() override { return onBack(); }
    void onExit() override;

    virtual void increaseScore();
    virtual void updateEGScore();
    virtual void subtractEGLives();
    virtual void addEGLives();
    virtual void updateEGCombo();
    virtual void pauseGame(eng::MenuItem* sender);
    virtual void resumeGame(eng::MenuItem* sender);
    virtual void quitGame(eng::MenuItem* sender);
    // The player's Back and pause key: the pause board opens, or closes when it is open.
    void togglePause();
    virtual void checkLives(float dt);

    eng::LabelTTF* cupcakesCaption = nullptr;
    eng::LabelTTF* comboCaption = nullptr;
    eng::Sprite* lifeIcon1 = nullptr;
    eng::Sprite* lifeIcon2 = nullptr;
    eng::Sprite* lifeIcon3 = nullptr;
    eng::LabelAtlas* pointsDigits = nullptr;
    eng::LabelAtlas* comboDigits = nullptr;
    char pointsText[15] = {};
    char comboText[15] = {};
};
