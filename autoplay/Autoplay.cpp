/*
 * Plays the game one frame at a time: it detects a change of screen, lets the finger carry on a
 * gesture under way, and otherwise asks the bot for that screen to plan the next one. Level
 * results are not signalled by the game; they are inferred from which screen class follows which,
 * with the numbers read from the game's globals.
 */
#include "autoplay/Autoplay.h"

#include <cstdio>

#include "autoplay/SceneSearch.h"
#include "campaign/GameGlobals.h"
#include "engine/SceneManager.h"
#include "minigame/EGGameplayScene.h"
#include "minigame/EGGlobals.h"
#include "shop/GameplayScene.h"

namespace autoplay {
namespace {

// The format must take exactly two ints; text beyond 95 characters is cut off.
std::string format(const char* fmt, int a, int b) {
    char line[96];
    std::snprintf(line, sizeof line, fmt, a, b);
    return line;
}

}  // namespace

Autoplay::Autoplay(TouchSink& sink, BotOptions options)
    : finger_(sink),
      shopBot_(options),
      catchBot_(options),
      navigator_(options.route, options.hardRuns) {}

void Autoplay::report(const std::string& line) {
    if (reporter_) reporter_(line);
}

// Runs on the first frame that sees the new screen, so the level and score globals must still hold
// the finished level's values then. Passing level 3 with 190 and then losing level 4 with 230
// leaves bestLevel at 3 but bestScore at 230.
void Autoplay::screenChanged(const std::string& from, const std::string& to) {
    if (from == GameplayScene::kScreenClass) {
        if (to == "ResultsScreen") {
            ++progress_.levelsPassed;
            if (currentLevel > progress_.bestLevel) progress_.bestLevel = currentLevel;
            if (score > progress_.bestScore) progress_.bestScore = score;
            report(format(isHard ? "hard level %d passed, score %d" : "level %d passed, score %d",
                          currentLevel, score));
        } else if (to == "GameOver") {
            ++progress_.levelsLost;
            if (score > progress_.bestScore) progress_.bestScore = score;
            report(format(isHard ? "hard level %d lost, score %d" : "level %d lost, score %d",
                          currentLevel, score));
        }
    } else if (from == EGGameplayScene::kScreenClass) {
        if (to == "EGResultsScene") {
            ++progress_.miniLevelsPassed;
            report(format("mini-game level %d passed, %d points", eggLevel, eggPoints));
        } else if (to == "EGGameOver") {
            ++progress_.miniRunsLost;
            report(format("mini-game run over at level %d, %d points", eggLevel, eggPoints));
        }
    }
}

void Autoplay::beforeFrame() {
    eng::Node* screen = SceneSearch::runningScreen();
    std::string cls = screen ? screen->screenClass() : "";
    // Both are compared: a replayed screen has the same class but another node, and a new node may
    // reuse a freed address. Only a change of class is reported.
    if (screen != screen_ || cls != screenClass_) {
        // A new screen: whatever the finger was doing belongs to the old one.
        finger_.cancel();
        shopBot_.reset();
        catchBot_.reset();
        navigator_.reset();
        if (cls != screenClass_) screenChanged(screenClass_, cls);
        screen_ = screen;
        screenClass_ = cls;
    }
    // While the game is paused a gesture under way waits with it; the bot's planning decides
    // what to do about the pause itself.
    if (finger_.busy() && eng::SceneManager::get().isPaused() && !finger_.isDown()) return;
    // True means that the finger has used this frame, so no bot plans over it.
    if (finger_.beforeFrame()) return;
    if (auto* shop = dynamic_cast<GameplayScene*>(screen))
        shopBot_.plan(shop, finger_);
    else if (auto* field = dynamic_cast<EGGameplayScene*>(screen))
        catchBot_.plan(field, finger_);
    else if (!eng::SceneManager::get().isPaused())
        navigator_.plan(screen, finger_);
    // Called again so that a gesture planned just now can begin in this same frame.
    finger_.beforeFrame();
}

}  // namespace autoplay
