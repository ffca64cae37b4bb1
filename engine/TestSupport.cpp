/*
 * Returns shared engine state to its start by ending the scenes, then replacing or clearing the
 * singletons they used.
 */
#include "engine/TestSupport.h"

#include "engine/Actions.h"
#include "engine/Platform.h"
#include "engine/SceneManager.h"
#include "engine/Scheduler.h"
#include "engine/SettingsStore.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"

namespace eng {

void resetEngineForTests() {
    // Comes first so that scenes exit while the scheduler and action manager still hold their
    // entries.
    SceneManager::get().end();
    TouchDispatcher::get().reset();
    SceneManager::get() = SceneManager();
    Scheduler::get() = Scheduler();
    ActionManager::get() = ActionManager();
    TextureCache::get().purge();
    View::shared() = View();
    setMetricsBackend(nullptr);
    FileLocator::get().setAssetSource(nullptr);
    SettingsStore::get() = SettingsStore();
    SettingsStore::get().open("");
}

}  // namespace eng
