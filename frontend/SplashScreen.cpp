#include "frontend/SplashScreen.h"

#include "bridge/BrowserLauncher.h"
#include "common/Navigation.h"
#include "common/SharedFlags.h"
#include "engine/Audio.h"
#include "engine/SceneManager.h"
#include "engine/Sprite.h"

// The number of names must match kPreloadCount: with fewer names the last places would be null and
// still be passed to preloadEffect, and with more the code does not compile.
const char* const SplashScreen::kPreloadedEffects[SplashScreen::kPreloadCount] = {
    "Title.mp3",
    "Arrival.mp3",
    "awesome.mp3",
    "Bump.mp3",
    "ZU_girl_change_position.mp3",
    "ZU_land_in_basket.mp3",
    "ZU_minigame_levelup.mp3",
    "coffee.mp3",
    "Cool_male.mp3",
    "Game_Over.mp3",
    "Garbage_bin.mp3",
    "kid_bumps.mp3",
    "lady_bump.mp3",
    "Level_Up.mp3",
    "Man_Ram.mp3",
    "order.mp3",
    "Pork_FX.mp3",
    "Soup_FX.mp3",
    "Squeeze.mp3",
    "swoosh.mp3",
    "Thank_you.mp3",
    "thanks_male.mp3",
    "touch.mp3",
    "Whip_cream.mp3",
    "woo_hoo.mp3",
    "Yea.mp3",
    "yum.mp3",
    "ZU_splat.m4a",
};

bool SplashScreen::init() {
    if (!eng::Layer::init()) return false;
    eng::Size win = eng::SceneManager::get().getWinSize();
    eng::Ref<eng::Sprite> logo = eng::Sprite::create("Lumo.png");
    // The logo image is drawn for a portrait screen: a quarter turn counter-clockwise stands it up.
    logo->setRotation(-90);
    logo->setPosition(win.width / 2, win.height / 2);
    addChild(logo.get());
    schedule(&SplashScreen::goToMainMenu, kMainMenuDelay);
    return true;
}

double SplashScreen::movesOnAfter() const {
    return kMainMenuDelay;
}

void SplashScreen::goToMainMenu(float) {
    if (!preloaded) preloadSounds();
    nav::replace(nav::ScreenId::MainMenu);
    // Outside the interstitial rotation: adNumber is left alone.
    BrowserLauncher::callMoPub();
}

void SplashScreen::preloadSounds() {
    preloaded = true;
    for (const char* effect : kPreloadedEffects) eng::Audio::get().preloadEffect(effect);
}

// Back before the title menu is the host's, as it is on the title menu.
bool SplashScreen::onBack() {
    return false;
}
