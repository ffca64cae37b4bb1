#include "autoplay/MenuNavigator.h"

#include "autoplay/SceneSearch.h"
#include "campaign/SavedRun.h"
#include "engine/SettingsStore.h"
#include "minigame/EGGlobals.h"

namespace autoplay {

std::string MenuNavigator::choice(const std::string& screen) const {
    if (route_ == Route::None) return {};
    const bool shop = route_ == Route::Shop;
    if (screen == "MainMenu") return shop ? "zu_menu_start.png" : "zu_menu_minigame.png";
    // A saved run is continued rather than overwritten.
    if (screen == "DifficultySelect") {
        if (eng::SettingsStore::get().getInteger(saved::kLevel, 0) > 1) return "zu_menu_cont.png";
        return hard_ ? "zu_menu_suhard.png" : "zu_menu_normal.png";
    }
    if (screen == "EGMainMenu")
        return eng::SettingsStore::get().getInteger(eggSaved::kLevel, 0) > 1 ? "Continue"
                                                                             : "Start Game";
    if (screen == "EGHowTo") return "Start";
    if (screen == "EraseSaveScreen" || screen == "EGEraseSaveScreen") return "YES";
    // The main high-score table leads to the about menu, which leads back to the title menu;
    // the mini-game's table leads back to the mini-game menu.
    if (screen == "HighScores" || screen == "About" || screen == "NoSaveScreen" ||
        screen == "EGNoSaveScreen" || screen == "EGHighScores" || screen == "MoreApps" ||
        screen == "Credits")
        return "Back";
    return {};
}

void MenuNavigator::plan(eng::Node* screen, Finger& finger) {
    ++frames_;
    if (!screen || frames_ < kSettleFrames || (frames_ - kSettleFrames) % kRetryFrames != 0) return;
    std::string name = choice(screen->screenClass());
    if (name.empty()) return;
    if (eng::MenuItem* item = SceneSearch::findItem(screen, name))
        finger.tap(SceneSearch::centre(SceneSearch::worldRect(item)));
}

}  // namespace autoplay
