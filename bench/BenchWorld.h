// A headless game for measuring: the real assets, settings in memory, text measured with the real
// fonts and sound recorded (as the runner launches the game), both games' globals at their start
// values, a fixed random sequence, and the autoplay driver wired to the touch dispatcher.
#pragma once

#include <memory>

#include "app/Launch.h"
#include "autoplay/Autoplay.h"
#include "autoplay/DispatcherTouchSink.h"
#include "platform/headless/AudioRecorder.h"
#include "platform/text/FontMetrics.h"

class GameplayScene;
class EGGameplayScene;

namespace eng {
class Node;
}

namespace bench {

class BenchWorld {
  public:
    static constexpr long kSeed = 11;

    BenchWorld();
    ~BenchWorld();
    BenchWorld(const BenchWorld&) = delete;
    BenchWorld& operator=(const BenchWorld&) = delete;

    static void frame();
    static void frames(int n);
    // A new normal or hard shop run, as the chooser starts it; one frame puts it on stage.
    void startNormalRun();
    void startHardRun();
    // A play field of a mini-game run at `level`, its values raised level by level as the results
    // screen raises them (level 9: four cupcakes on the belts at once).
    void startMiniGameRun(int level);

    // Touches as a finger gives them, with the frames in between.
    static void tap(eng::Point p);
    static void drag(eng::Point from, eng::Point to, int steps);

    static eng::Node* screen();
    static GameplayScene* shop();
    static EGGameplayScene* field();
    autoplay::Autoplay& bot() { return bot_; }
    headless::AudioRecorder& audio() { return audio_; }

  private:
    text::FontMetrics metrics_;
    headless::AudioRecorder audio_;
    autoplay::DispatcherTouchSink sink_;
    autoplay::Autoplay bot_;
    std::unique_ptr<app::Launch> launch_;
};

}  // namespace bench
