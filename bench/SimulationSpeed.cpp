// 1. How much faster than real time the headless game runs while the shop bot plays.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/BenchWorld.h"
#include "bench/FrameTimes.h"
#include "bench/Measures.h"

namespace bench {

// Plays fresh worlds through the bot and times each run as a whole. The frames, wall time and
// levels printed first are those of the last run, while the median, slowest and fastest figures
// cover all runs. A missed goal only changes the printed verdict, since the result is 0 either
// way.
int measureSimulationSpeed(const BenchOptions& options) {
    const int levels = options.quick ? 1 : 3;
    const int runs = options.quick ? 1 : 31;
    std::vector<double> speeds;
    long frames = 0;
    double wall = 0;
    int passed = 0;
    for (int run = 0; run < runs; ++run) {
        BenchWorld world;
        world.startNormalRun();
        const auto& progress = world.bot().progress();
        // Ends a run in which levels are neither passed nor lost: 3 * 190 * 60 = 34200 frames, or
        // 190 game seconds a level.
        const long limit = options.quick ? 600 : long(levels) * 190 * 60;
        frames = 0;
        const auto start = FrameTimes::Clock::now();
        while (progress.levelsPassed < levels && progress.levelsLost == 0 && frames < limit) {
            world.bot().beforeFrame();
            BenchWorld::frame();
            ++frames;
        }
        wall = secondsSince(start);
        passed = progress.levelsPassed;
        // Game seconds per wall second: 34200 frames are 570 s, so 0.1 s of wall time gives 5700x.
        speeds.push_back(double(frames) / 60.0 / wall);
    }
    // The order serves the median (index 15 of 31) and also front() and back() below.
    std::sort(speeds.begin(), speeds.end());
    const double speed = speeds[speeds.size() / 2];
    std::printf("1. Simulation speed (shop bot, normal levels 1 to %d, headless, 1/60 s steps)\n",
                levels);
    std::printf("   %ld frames = %.1f s of game, %d level(s) passed, in %.3f s of wall time\n",
                frames, double(frames) / 60.0, passed, wall);
    std::printf(
        "   median of %d runs: %.0fx real time, %.2f us per frame (bot included);"
        " slowest %.0fx, fastest %.0fx   goal >= 5000x: %s\n",
        runs, speed, 1e6 / 60.0 / speed, speeds.front(), speeds.back(), verdict(speed >= 5000));
    return 0;
}

}  // namespace bench
