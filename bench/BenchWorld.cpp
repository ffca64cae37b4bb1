#include "bench/BenchWorld.h"

#include <cstdlib>

#include "app/TestSupport.h"
#include "bridge/BrowserLauncher.h"
#include "campaign/GameEngine.h"
#include "campaign/GameGlobals.h"
#include "common/SharedFlags.h"
#include "engine/Audio.h"
#include "engine/Platform.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "engine/TestSupport.h"
#include "engine/Touch.h"
#include "minigame/EGGameplayScene.h"
#include "minigame/EGGlobals.h"
#include "shop/GameplayScene.h"

namespace bench {

BenchWorld::BenchWorld() : bot_(sink_) {
    eng::resetEngineForTests();
    eng::FileLocator::get().setAssetRoot(COFFEESHOP_ASSETS_DIR);
    eng::SettingsStore::get().open("");  // in memory: a run leaves nothing behind
    eng::setMetricsBackend(&metrics_);
    eng::Audio::get().setBackend(&audio_);
    resetGameForTests();
    srand48(kSeed);
    // The controller's scenes replace a running one.
    eng::SceneManager::get().runWithScene(eng::Scene::create().get());
    frame();
}

BenchWorld::~BenchWorld() {
    eng::resetEngineForTests();
    eng::Audio::get().setBackend(nullptr);
    eng::setMetricsBackend(nullptr);
}

void BenchWorld::frame() {
    eng::SceneManager::get().mainLoop();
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
    return dynamic_cast<GameplayScene*>(screen());
}
EGGameplayScene* BenchWorld::field() {
    return dynamic_cast<EGGameplayScene*>(screen());
}

}  // namespace bench
