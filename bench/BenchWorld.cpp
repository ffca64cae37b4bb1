/*
 * Launches the game with its own start scene switched off, puts an empty scene on stage, then
 * advances everything through the native render entry. Starting a run ends with one rendered
 * frame, while taps and drags go straight to the touch dispatcher in design points, with frames
 * rendered between events.
 */
#include "bench/BenchWorld.h"

#include <cstdlib>

#include "app/Launch.h"
#include "app/NativeEntries.h"
#include "bridge/BrowserLauncher.h"
#include "campaign/GameEngine.h"
#include "campaign/GameGlobals.h"
#include "common/SharedFlags.h"
#include "engine/SceneManager.h"
#include "engine/Touch.h"
#include "minigame/EGGameplayScene.h"
#include "minigame/EGGlobals.h"
#include "shop/GameplayScene.h"

namespace bench {

BenchWorld::BenchWorld() : bot_(sink_) {
    app::LaunchServices services;
    services.assetRoot = COFFEESHOP_ASSETS_DIR;
#ifdef COFFEESHOP_SCALED_DIR
    // The pictures at 2x and 4x and the atlas pages of every scale.
    services.scaledImageRoot = COFFEESHOP_SCALED_DIR;
#endif
    // Settings in memory: a run leaves nothing behind.
    services.metrics = &metrics_;
    services.audio = &audio_;
    services.seed = kSeed;
    // The measures put their own scenes on stage; the controller's scenes replace a running one.
    services.startGame = false;
    launch_ = std::make_unique<app::Launch>(services);
    eng::SceneManager::get().runWithScene(eng::Scene::create().get());
    frame();
}

// launch_ is declared last, so it is destroyed first, while the metrics and audio objects it was
// given pointers to still exist.
BenchWorld::~BenchWorld() = default;

void BenchWorld::frame() {
    app::nativeRender();
}

void BenchWorld::frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

void BenchWorld::startNormalRun() {
    GameEngine::sharedEngine()->start();
    frame();
}

void BenchWorld::startHardRun() {
    GameEngine::sharedEngine()->startHard();
    frame();
}

void BenchWorld::startMiniGameRun(int level) {
    setNewEggRunValues();
    // What the results screen does after each level won.
    for (int won = 1; won < level; ++won) {
        // Level 9 takes eight passes, level 1 none. Each limit is tested before its step, so
        // maxEggs stops at 4 and a goal increase of 39 ends at 44.
        eggLevel += 1;
        if (eggGoalIncrease <= 39) eggGoalIncrease += 5;
        if (maxEggs <= 3) maxEggs += 1;
        if (eggSpawnSpeed > 1.0f) eggSpawnSpeed = float(double(eggSpawnSpeed) - 0.1);
    }
    eng::SceneManager::get().replaceScene(EGGameplayScene::scene().get());
    frame();
}

void BenchWorld::tap(eng::Point p) {
    eng::TouchDispatcher::get().touchesBegan({{1, p}});
    frame();
    eng::TouchDispatcher::get().touchesEnded({{1, p}});
    frame();
}

void BenchWorld::drag(eng::Point from, eng::Point to, int steps) {
    eng::TouchDispatcher::get().touchesBegan({{1, from}});
    // With 4 steps from x 0 to 100 the moves land on 25, 50, 75 and 100, so the last one is
    // already at the end point. Zero steps send no move and never reach the division.
    for (int i = 1; i <= steps; ++i) {
        float t = float(i) / float(steps);
        eng::TouchDispatcher::get().touchesMoved(
            {{1, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}}});
        frame();
    }
    eng::TouchDispatcher::get().touchesEnded({{1, to}});
    frame();
}

eng::Node* BenchWorld::screen() {
    eng::Scene* scene = eng::SceneManager::get().runningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren())
        if (child->screenClass()) return child.get();
    return nullptr;
}

GameplayScene* BenchWorld::shop() {
    // The cast gives nullptr both when no screen is on stage and when another kind is.
    return dynamic_cast<GameplayScene*>(screen());
}
EGGameplayScene* BenchWorld::field() {
    return dynamic_cast<EGGameplayScene*>(screen());
}

}  // namespace bench
