// The engine's services of one run: scene manager, view, scheduler, action manager, touch
// dispatcher, texture cache, audio front, settings store, file locator and the metrics backend.
//
// Every service's `get()` (SceneManager::get(), Audio::get(), ...) forwards to the current context,
// so the game's call sites need no context parameter. The process has one context of its own,
// made on first use and never destroyed (nodes and textures released during static destruction
// still reach their services); it is current until another one is made current. A test or a
// harness that wants a clean engine makes a fresh context (EngineContext::Fresh) instead of
// resetting services one by one.
//
// Lifetimes: a context owns its services. Destroying a context first ends its scene manager
// (scenes exit and are released), drops every touch handler and cached texture, and only then
// destroys the services, while it is still current, so the nodes released on the way reach the
// services they were made with. Nodes or textures that outlive their context talk to whichever
// context is current when they go; every service bears being told about a stranger.
#pragma once

#include <memory>

namespace eng {

class ActionManager;
class Audio;
class FileLocator;
class MetricsBackend;
class SceneManager;
class Scheduler;
class SettingsStore;
class TextureCache;
class TouchDispatcher;
class View;

class EngineContext {
  public:
    // Fresh services at their start state: no scene, no timer, no texture, an in-memory settings
    // store, no asset root, no audio backend, the default metrics.
    EngineContext();
    ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    // The current context: the last one made current and still alive, else the process's own.
    static EngineContext& current() { return current_ ? *current_ : processContext(); }

    SceneManager& sceneManager() { return *sceneManager_; }
    View& view() { return *view_; }
    Scheduler& scheduler() { return *scheduler_; }
    ActionManager& actionManager() { return *actionManager_; }
    TouchDispatcher& touchDispatcher() { return *touchDispatcher_; }
    TextureCache& textureCache() { return *textureCache_; }
    Audio& audio() { return *audio_; }
    SettingsStore& settingsStore() { return *settingsStore_; }
    FileLocator& fileLocator() { return *fileLocator_; }
    // The installed metrics backend, or nullptr for the engine's default (setMetricsBackend).
    MetricsBackend* metricsBackend() const { return metrics_; }
    void setMetricsBackend(MetricsBackend* backend) { metrics_ = backend; }  // not owned

    // A fresh context, current for the lifetime of this object; the context that was current
    // before becomes current again when it goes. Fresh objects nest (the inner one must go first).
    class Fresh {
      public:
        Fresh();
        ~Fresh();
        Fresh(const Fresh&) = delete;
        Fresh& operator=(const Fresh&) = delete;
        EngineContext& context() { return *context_; }

      private:
        EngineContext* previous_;
        std::unique_ptr<EngineContext> context_;
    };

  private:
    static EngineContext& processContext();
    static EngineContext* current_;

    // Declared in the order of destruction's reverse: the services nodes call while they are
    // released (scheduler, actions, touches, textures, audio) outlive the scene manager.
    std::unique_ptr<FileLocator> fileLocator_;
    std::unique_ptr<SettingsStore> settingsStore_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<TextureCache> textureCache_;
    std::unique_ptr<TouchDispatcher> touchDispatcher_;
    std::unique_ptr<View> view_;
    std::unique_ptr<SceneManager> sceneManager_;
    MetricsBackend* metrics_ = nullptr;
};

}  // namespace eng
