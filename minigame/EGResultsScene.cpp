#include "minigame/EGResultsScene.h"

#include "bridge/BrowserLauncher.h"
#include "common/CappedCount.h"
#include "common/Navigation.h"
#include "engine/Audio.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "minigame/EGGlobals.h"

namespace {

constexpr float kValuesDelay = 2.0f;
constexpr float kNextLevelDelay = 5.0f;

// The difficulty stops rising at these values.
constexpr int kLastRaisedGoalIncrease = 39;
constexpr int kLastRaisedMaxEggs = 3;

}  // namespace

bool EGResultsScene::init() {
    if (!eng::Layer::init()) return false;
    levelUpSoundId = eng::Audio::get().playEffect("ZU_minigame_levelup.mp3");

    auto background = eng::Sprite::create("cakecatch_bg.png");
    background->setAnchorPoint({0, 0});
    background->setPosition(0, 0);
    addChild(background.get(), 0);

    // The banner alternates by the level just won (not yet raised).
    const bool green = eggLevel % 2 != 0 || eggLevel == 0;
    auto banner = eng::Sprite::create(green ? "zu_levelup_green.png" : "zu_levelup_stripe.png");
    banner->setPosition(240, 160);
    addChild(banner.get(), 50);

    schedule(&EGResultsScene::updateValues, kValuesDelay);
    return true;
}

double EGResultsScene::movesOnAfter() const {
    return double(kValuesDelay) + double(kNextLevelDelay);
}

void EGResultsScene::onExit() {
    removeAllChildren(true);
    eng::TextureCache::get().purge();
    eng::Layer::onExit();
}

void EGResultsScene::updateValues(float) {
    unschedule(&EGResultsScene::updateValues);
    eggLevel = addCapped(eggLevel, 1);
    if (eggGoalIncrease <= kLastRaisedGoalIncrease) eggGoalIncrease += 5;
    if (maxEggs <= kLastRaisedMaxEggs) maxEggs += 1;
    // Rounded back to float: after level 10 this leaves 0.99999976, where it stops.
    eggSpawnSpeed = raisedSpawnSpeed(eggSpawnSpeed);
    // The saved run describes the start of the next level.
    if (eggLevel > 1) saveEggRun();
    showInterstitial();
    schedule(&EGResultsScene::nextEggLevel, kNextLevelDelay);
}

void EGResultsScene::nextEggLevel(float) {
    eng::Audio::get().stopEffect(levelUpSoundId);
    unschedule(&EGResultsScene::nextEggLevel);
    nav::replace(nav::ScreenId::EGGameplayScene);
}

void EGResultsScene::showInterstitial() {
    runInterstitialRotation();
}

// The level-up moves on to the next level by itself; Back waits with it.
bool EGResultsScene::onBack() {
    return true;
}
