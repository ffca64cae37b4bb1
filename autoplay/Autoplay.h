// The autoplay driver: call beforeFrame() before every frame of the game. It looks at the running
// screen and lets the matching bot play it: the shop bot on GameplayScene, the catch bot on
// EGGameplayScene; on every other screen it waits (the results and level-up screens move on by
// themselves) unless a route is set, when it walks the menus to that game. It notices how levels
// end and reports each as a progress line.
#pragma once

#include <functional>
#include <string>

#include "autoplay/BotOptions.h"
#include "autoplay/CatchBot.h"
#include "autoplay/Finger.h"
#include "autoplay/MenuNavigator.h"
#include "autoplay/ShopBot.h"
#include "autoplay/TouchSink.h"

namespace eng {
class Node;
}

namespace autoplay {

class Autoplay {
  public:
    // How the levels the bots played have ended so far.
    struct Progress {
        int levelsPassed = 0;      // shop levels that reached their goal
        int levelsLost = 0;        // shop levels whose clock ran out
        int miniLevelsPassed = 0;  // mini-game levels won
        int miniRunsLost = 0;      // mini-game runs that ran out of lives
        int bestLevel = 0;         // highest shop level passed
        int bestScore = 0;         // highest run score seen at a level's end
    };
    using Reporter = std::function<void(const std::string& line)>;

    explicit Autoplay(TouchSink& sink, BotOptions options = {});
    // Lines such as "level 1 passed, score 42" go here (nothing by default).
    void setReporter(Reporter reporter) { reporter_ = std::move(reporter); }

    void beforeFrame();

    const Progress& progress() const { return progress_; }
    const ShopBot& shopBot() const { return shopBot_; }
    const CatchBot& catchBot() const { return catchBot_; }
    // Class of the screen seen at the last frame ("" for none).
    const std::string& screenClass() const { return screenClass_; }

  private:
    void screenChanged(const std::string& from, const std::string& to);
    void report(const std::string& line);

    Finger finger_;
    ShopBot shopBot_;
    CatchBot catchBot_;
    MenuNavigator navigator_;
    Reporter reporter_;
    Progress progress_;
    std::string screenClass_;
    const eng::Node* screen_ = nullptr;
};

}  // namespace autoplay
