// Shared set-up of the bot tests: a fresh engine with the real assets, both games' globals and
// the shared flags reset, a fixed random sequence, and the autoplay driver wired to the touch
// dispatcher. play() runs real frames with the bot acting before each one, as a player's finger.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "autoplay/Autoplay.h"
#include "autoplay/DispatcherTouchSink.h"
#include "tests/support/GameDriver.h"

// Hands touches to the dispatcher and counts the fingers put down, per screen class.
class CountingTouchSink : public autoplay::DispatcherTouchSink {
  public:
    void began(int id, eng::Point p) override;
    long downs = 0;
    std::vector<std::string> screensTouched;  // screen class at each touch down
};

class BotTest : public ::testing::Test {
  protected:
    static constexpr long kSeed = 11;

    BotTest();
    ~BotTest() override;

    // A new normal or hard run of the shop, through the controller as the chooser starts it.
    void startNormalRun();
    void startHardRun();
    // A new mini-game run on a new play field.
    void startMiniGameRun();

    // Frames with the bot playing, until `done` holds (checked before every frame) or
    // maxSeconds of game frames have run. `eachFrame` sees the state after every frame.
    // Returns whether `done` held.
    bool play(double maxSeconds, const std::function<bool()>& done,
              const std::function<void()>& eachFrame = {});

    std::string screenClass() const { return driver.screenClass(); }
    // Files of every texture the running scene draws with (sprites, batches, menu pictures,
    // digit labels).
    static std::set<std::string> texturesInUse();
    // Cached files that nothing in the running scene uses.
    static std::vector<std::string> strayCachedTextures();
    // Resident memory of this process in kB (VmRSS), or -1 when it cannot be read.
    static long residentKb();

    testing_support::GameDriver driver;
    CountingTouchSink sink;
    autoplay::Autoplay bot;
    std::vector<std::string> lines;  // the driver's progress lines
};
