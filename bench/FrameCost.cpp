// 2. What one frame of game logic costs in the busiest moments of both games.
#include <cstdio>

#include "bench/BenchWorld.h"
#include "bench/BusyScenes.h"
#include "bench/FrameTimes.h"
#include "bench/Measures.h"

namespace bench {
namespace {

void report(const char* what, const FrameTimes& t) {
    std::printf(
        "   %-44s %6zu frames  median %6.2f us  p99 %6.2f us  max %7.2f us"
        "   goal p99 < 20 us: %s\n",
        what, t.size(), t.median(), t.percentile(99), t.max(),
        verdict(t.size() > 0 && t.percentile(99) < 20));
}

}  // namespace

int measureFrameCost(const BenchOptions& options) {
    const size_t wanted = options.quick ? 60 : 12000;
    BenchWorld world;

    FrameTimes shop;
    for (int attempt = 0; attempt < 400 && shop.size() < wanted; ++attempt) {
        if (!reachBusyShop(world)) continue;
        while (shopStillBusy() && shop.size() < wanted) shop.time(BenchWorld::frame);
    }

    FrameTimes field;
    for (int attempt = 0; attempt < 400 && field.size() < wanted; ++attempt) {
        if (!reachFullField(world)) continue;
        // The bot keeps playing, so the level goes on; only the frames with four cupcakes count.
        for (int i = 0; i < 60 * 60 && field.size() < wanted && BenchWorld::field(); ++i) {
            world.bot().beforeFrame();
            if (fieldStillFull())
                field.time(BenchWorld::frame);
            else
                BenchWorld::frame();
        }
    }

    std::printf("2. Logic cost per frame (SceneManager::mainLoop, headless, 1/60 s steps)\n");
    report("hard shop, 3 customers, smoke playing", shop);
    report("mini-game level 9, 4 cupcakes on the belts", field);
    return shop.size() && field.size() ? 0 : 1;
}

}  // namespace bench
