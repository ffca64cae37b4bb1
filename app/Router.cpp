// The one place that knows every screen class: it turns a screen id into a new scene, and finds
// the running scene of one.
#include <iterator>
#include <string_view>

#include "campaign/DifficultySelect.h"
#include "campaign/EGHighScores.h"
#include "campaign/EraseSaveScreen.h"
#include "campaign/GameOver.h"
#include "campaign/HighScores.h"
#include "campaign/NoSaveScreen.h"
#include "campaign/ResultsScreen.h"
#include "common/Navigation.h"
#include "engine/SceneManager.h"
#include "frontend/About.h"
#include "frontend/Credits.h"
#include "frontend/HowToPlay.h"
#include "frontend/MainMenu.h"
#include "frontend/MoreApps.h"
#include "frontend/Privacy.h"
#include "frontend/SplashScreen.h"
#include "minigame/EGEraseSaveScreen.h"
#include "minigame/EGGameOver.h"
#include "minigame/EGGameplayScene.h"
#include "minigame/EGHowTo.h"
#include "minigame/EGMainMenu.h"
#include "minigame/EGNoSaveScreen.h"
#include "minigame/EGResultsScene.h"
#include "shop/GameplayScene.h"

namespace nav {
namespace {

// A screen's id, its scene factory and the class name its screen carries on the stage.
struct Route {
    ScreenId id;
    // A pointer to the factory, not a scene: nothing is built until makeScene calls it.
    eng::Ref<eng::Scene> (*scene)();
    const char* screenClass;
};

// T has to offer a static scene() and a constant kScreenClass. The id is passed separately and the
// check below looks at ids only, so pairing the right class with it is up to the row.
template <class T>
constexpr Route route(ScreenId id) {
    return {id, &T::scene, T::kScreenClass};
}

// A row's position is its id's numeric value, because routeOf uses the id as the subscript.
constexpr Route kRoutes[] = {
    route<SplashScreen>(ScreenId::SplashScreen),
    route<MainMenu>(ScreenId::MainMenu),
    route<About>(ScreenId::About),
    route<Credits>(ScreenId::Credits),
    route<HowToPlay>(ScreenId::HowToPlay),
    route<Privacy>(ScreenId::Privacy),
    route<MoreApps>(ScreenId::MoreApps),
    route<DifficultySelect>(ScreenId::DifficultySelect),
    route<EraseSaveScreen>(ScreenId::EraseSaveScreen),
    route<NoSaveScreen>(ScreenId::NoSaveScreen),
    route<ResultsScreen>(ScreenId::ResultsScreen),
    route<GameOver>(ScreenId::GameOver),
    route<HighScores>(ScreenId::HighScores),
    route<EGHighScores>(ScreenId::EGHighScores),
    route<GameplayScene>(ScreenId::GameplayScene),
    route<EGMainMenu>(ScreenId::EGMainMenu),
    route<EGHowTo>(ScreenId::EGHowTo),
    route<EGEraseSaveScreen>(ScreenId::EGEraseSaveScreen),
    route<EGNoSaveScreen>(ScreenId::EGNoSaveScreen),
    route<EGGameplayScene>(ScreenId::EGGameplayScene),
    route<EGResultsScene>(ScreenId::EGResultsScene),
    route<EGGameOver>(ScreenId::EGGameOver),
};

// One route per id, in the order of the ids (so a new id without its route does not build).
constexpr bool routesFollowTheIds() {
    for (size_t i = 0; i < std::size(kRoutes); ++i)
        if (static_cast<size_t>(kRoutes[i].id) != i) return false;
    // Catches a missing row at the end, which the loop cannot see: EGGameOver is 21, so 22 rows
    // are required. This holds as long as EGGameOver stays the last id.
    return std::size(kRoutes) == static_cast<size_t>(ScreenId::EGGameOver) + 1;
}
static_assert(routesFollowTheIds());

const Route* routeOf(ScreenId id) {
    // The cast is to an unsigned type, so a negative id would turn into a huge index and fail the
    // same bound check.
    const auto i = static_cast<size_t>(id);
    return i < std::size(kRoutes) ? &kRoutes[i] : nullptr;
}

}  // namespace

const char* screenClassOf(ScreenId id) {
    const Route* r = routeOf(id);
    return r ? r->screenClass : nullptr;
}

// An id outside the table gives an empty scene instead of null, so replace and push still have a
// scene to hand over.
eng::Ref<eng::Scene> makeScene(ScreenId id) {
    if (const Route* r = routeOf(id)) return r->scene();
    return eng::Scene::create();
}

void replace(ScreenId id) {
    // The temporary Ref lives until the end of this statement, which keeps the new scene alive
    // during the call.
    eng::SceneManager::get().replaceScene(makeScene(id).get());
}

void push(ScreenId id) {
    eng::SceneManager::get().pushScene(makeScene(id).get());
}

void pop() {
    eng::SceneManager::get().popScene();
}

// Recognises a screen by the class name of the running scene's direct children, and returns the
// scene itself, not the matching child. The result is null for an unknown id, before any scene
// runs, or when another screen is on stage.
eng::Scene* runningScene(ScreenId id) {
    const Route* r = routeOf(id);
    eng::Scene* running = eng::SceneManager::get().runningScene();
    if (!r || !running) return nullptr;
    for (const auto& child : running->getChildren()) {
        const char* name = child->screenClass();
        // The null test comes first because a string_view cannot be built from a null pointer. The
        // view compares characters, as equal names need not share an address.
        if (name && std::string_view(name) == r->screenClass) return running;
    }
    return nullptr;
}

}  // namespace nav
