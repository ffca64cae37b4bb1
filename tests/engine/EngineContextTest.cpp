// Engine contexts: a fresh context is a clean engine, the one before comes back unchanged, and a
// context going away takes its scenes, timers and textures with it safely.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ActionManager.h"
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/EngineContext.h"
#include "engine/FileLocator.h"
#include "engine/Layer.h"
#include "engine/SceneManager.h"
#include "engine/Scheduler.h"
#include "engine/SettingsStore.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"

namespace engine_test {
namespace {

// Global because the layer writes its last entry from its destructor, while the context is being
// torn down. The order of entries is part of what is checked, so a test using it clears it first.
std::vector<std::string> gSeen;

// A layer that notes what its services are when it leaves the stage and when it is destroyed.
class WatchingLayer : public eng::Layer {
  public:
    ~WatchingLayer() override {
        // Asking for the scheduler here needs the context's services to be still reachable during
        // destruction. The count shows whether the layer's own timer was dropped before the layer
        // died.
        gSeen.push_back(std::string("destroyed, scheduler has ") +
                        std::to_string(eng::Scheduler::get().timerCount()));
    }
    void onExit() override {
        gSeen.push_back(eng::Audio::get().backend() ? "exit with audio" : "exit without audio");
        eng::Layer::onExit();
    }
    void tick(float) {}
};

// Does nothing but exist: onExit can then tell a context whose backend is still set from one that
// has already lost it.
class SilentAudio : public eng::AudioBackend {
  public:
    void preloadEffect(const std::string&) override {}
    unsigned playEffect(const std::string&, bool) override { return 7; }
    void stopEffect(unsigned) override {}
    void playBackgroundMusic(const std::string&, bool) override {}
    void stopBackgroundMusic() override {}
    void pauseBackgroundMusic() override {}
    void resumeBackgroundMusic() override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
};

TEST(EngineContextTest, AFreshContextIsCleanAndTheOneBeforeComesBack) {
    eng::EngineContext::Fresh outer;
    eng::FileLocator::get().setAssetRoot("/outer");
    eng::SettingsStore::get().setInteger("levelSave", 4);
    // The temporary reference ends with this statement, so the scene lives on only through the
    // scene manager. The single loop after it is the frame counted as 1 at the end.
    eng::SceneManager::get().runWithScene(eng::Scene::create().get());
    eng::SceneManager::get().mainLoop();
    {
        eng::EngineContext::Fresh inner;
        EXPECT_EQ(&eng::EngineContext::current(), &inner.context());
        EXPECT_EQ(eng::FileLocator::get().assetRoot(), "");
        // The default of -1 differs from the 4 stored outside, so a value leaking in from the
        // outer context would show.
        EXPECT_EQ(eng::SettingsStore::get().getInteger("levelSave", -1), -1);
        EXPECT_EQ(eng::SceneManager::get().runningScene(), nullptr);
        EXPECT_EQ(eng::SceneManager::get().frame(), 0);
        EXPECT_EQ(eng::TextureCache::get().size(), 0u);
    }
    EXPECT_EQ(&eng::EngineContext::current(), &outer.context());
    EXPECT_EQ(eng::FileLocator::get().assetRoot(), "/outer");
    EXPECT_EQ(eng::SettingsStore::get().getInteger("levelSave", -1), 4);
    EXPECT_NE(eng::SceneManager::get().runningScene(), nullptr);
    EXPECT_EQ(eng::SceneManager::get().frame(), 1);
}

TEST(EngineContextTest, GoingAwayEndsTheScenesWhileTheServicesAreStillThere) {
    gSeen.clear();
    // Declared before the engine's block so that it outlives the context, which holds a plain
    // pointer to it and is still asked for it during teardown.
    SilentAudio audio;
    {
        eng::EngineContext::Fresh engine;
        eng::Audio::get().setBackend(&audio);
        eng::Ref<eng::Scene> scene = eng::Scene::create();
        // Locals go in reverse order: this reference, then the scene's, then the engine. The layer
        // is therefore still on stage when the context starts to go, and its exit and destruction
        // happen inside that teardown.
        eng::Ref<WatchingLayer> layer(new WatchingLayer());
        scene->addChild(layer.get());
        layer->schedule(&WatchingLayer::tick, 0.5f);
        layer->runAction(eng::DelayTime::create(3).get());
        layer->setTouchEnabled(true);
        eng::SceneManager::get().runWithScene(scene.get());
        eng::SceneManager::get().mainLoop();
        ASSERT_TRUE(layer->isRunning());
    }
    EXPECT_EQ(gSeen, (std::vector<std::string>{"exit with audio", "destroyed, scheduler has 0"}));
}

TEST(EngineContextTest, ANodeThatOutlivesItsContextGoesQuietly) {
    eng::Ref<eng::Layer> survivor;
    {
        eng::EngineContext::Fresh engine;
        survivor = eng::Layer::create();
        // Leaves an unfinished one-second action on the node when its context ends; no frame runs
        // to advance it.
        survivor->runAction(eng::DelayTime::create(1).get());
        ASSERT_EQ(eng::ActionManager::get().count(survivor.get()), 1);
    }
    eng::EngineContext::Fresh later;
    EXPECT_EQ(eng::ActionManager::get().count(survivor.get()), 0);
    survivor = nullptr;  // released under another context, which never knew it
}

}  // namespace
}  // namespace engine_test
