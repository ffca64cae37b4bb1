/*
 * Builds the services of one engine run, tears them down in a fixed order and routes each
 * service's static accessor to the current context. One static pointer selects that context, and
 * null stands for the process's own.
 */
#include "engine/EngineContext.h"

#include "engine/ActionManager.h"
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/FileLocator.h"
#include "engine/SceneManager.h"
#include "engine/Scheduler.h"
#include "engine/SettingsStore.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"
#include "engine/View.h"

namespace eng {

EngineContext* EngineContext::current_ = nullptr;

EngineContext::EngineContext()
    : fileLocator_(std::make_unique<FileLocator>()),
      settingsStore_(std::make_unique<SettingsStore>()),
      audio_(std::make_unique<Audio>()),
      scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      textureCache_(std::make_unique<TextureCache>()),
      touchDispatcher_(new TouchDispatcher()),
      view_(std::make_unique<View>()),
      sceneManager_(std::make_unique<SceneManager>()) {}

EngineContext::~EngineContext() {
    // The services are torn down with this context current, whatever was current before.
    EngineContext* previous = current_;
    current_ = this;
    sceneManager_->end();
    touchDispatcher_->reset();
    textureCache_->purge();
    // Reset by hand, in reverse order of declaration: left to the members' own destruction, the
    // services would go after current_ has been put back below.
    sceneManager_.reset();
    view_.reset();
    touchDispatcher_.reset();
    textureCache_.reset();
    actionManager_.reset();
    scheduler_.reset();
    audio_.reset();
    settingsStore_.reset();
    fileLocator_.reset();
    // Fresh destroys its context while current_ still points at it, so previous can be this
    // context; restoring it would leave a dangling pointer.
    current_ = previous == this ? nullptr : previous;
}

EngineContext& EngineContext::processContext() {
    static EngineContext* context = new EngineContext;
    return *context;
}

// Every service's get() is the current context's.
SceneManager& SceneManager::get() {
    return EngineContext::current().sceneManager();
}
View& View::shared() {
    return EngineContext::current().view();
}
Scheduler& Scheduler::get() {
    return EngineContext::current().scheduler();
}
ActionManager& ActionManager::get() {
    return EngineContext::current().actionManager();
}
TouchDispatcher& TouchDispatcher::get() {
    return EngineContext::current().touchDispatcher();
}
TextureCache& TextureCache::get() {
    return EngineContext::current().textureCache();
}
Audio& Audio::get() {
    return EngineContext::current().audio();
}
SettingsStore& SettingsStore::get() {
    return EngineContext::current().settingsStore();
}
FileLocator& FileLocator::get() {
    return EngineContext::current().fileLocator();
}

// The services are built before current_ moves, so a context that fails to construct leaves the
// old one current.
EngineContext::Fresh::Fresh() : previous_(current_), context_(std::make_unique<EngineContext>()) {
    current_ = context_.get();
}

EngineContext::Fresh::~Fresh() {
    // The context goes before current_ is restored. Were an outer Fresh to go first, the inner one
    // would put back a pointer to a destroyed context.
    context_.reset();
    current_ = previous_;
}

}  // namespace eng
