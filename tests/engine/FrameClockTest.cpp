/*
 * Feeds a clock the wall time between displayed frames and checks how many fixed steps of 1/60 s
 * it asks for each time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/FrameClock.h"

namespace {

using eng::FrameClock;

TEST(FrameClockTest, RunsTheStepsThatWallTimeRequires) {
    struct Case {
        const char* what;
        std::vector<double> waits;  // wall seconds between two displayed frames
        std::vector<int> steps;
    };
    const double f = 1.0 / 60;
    // In the uneven case, 0.7 gives no step, 1.4 gives one and keeps 0.4, and 1.1 gives one more.
    // After the stall, the steps beyond five are dropped.
    const Case cases[] = {
        {"60 Hz display", {f, f, f}, {1, 1, 1}},
        {"120 Hz display", {f / 2, f / 2, f / 2, f / 2}, {0, 1, 0, 1}},
        {"30 Hz display", {2 * f, 2 * f}, {2, 2}},
        {"uneven frames keep the rest", {0.7 * f, 0.7 * f, 0.7 * f}, {0, 1, 1}},
        {"a stall is capped and not made up for", {1.0, f}, {5, 1}},
    };
    for (const Case& c : cases) {
        FrameClock clock;
        std::vector<int> got;
        for (double w : c.waits) got.push_back(clock.advance(w));
        EXPECT_EQ(got, c.steps) << c.what;
    }
}

}  // namespace
