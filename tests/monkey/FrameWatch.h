// Runs frames of the game with the monkey's invariants and stuck checks after each one, and keeps
// what a hung or spinning game would show: how many timer callbacks a frame fired at most, and the
// screens it passed through.
#pragma once

#include <climits>
#include <functional>
#include <set>
#include <string>

#include "engine/Scheduler.h"
#include "tests/monkey/Invariants.h"
#include "tests/monkey/StuckChecks.h"
#include "tests/support/GameDriver.h"

namespace monkey {

struct FrameWatch {
    long framesRun = 0;
    int mostFiresInAFrame = 0;
    std::string broken;  // the first invariant that broke, or empty
    long brokenAtFrame = -1;
    std::set<std::string> screens;
    StuckChecks stuck;

    // `beforeFrame` runs before each frame (a bot's finger, say).
    void run(testing_support::GameDriver& driver, long frames,
             const std::function<void()>& beforeFrame = {}) {
        for (long i = 0; i < frames; ++i) {
            if (beforeFrame) beforeFrame();
            driver.frames(1);
            ++framesRun;
            mostFiresInAFrame =
                std::max(mostFiresInAFrame, eng::Scheduler::get().firedInLastUpdate());
            screens.insert(driver.screenClass());
            std::string why;
            if (broken.empty() && (!Invariants::check(why) || !stuck.afterFrame(false, why))) {
                broken = why;
                brokenAtFrame = framesRun;
            }
        }
    }
};

}  // namespace monkey
