/*
 * Plays a started level frame by frame until a crowded moment comes or a frame budget runs out,
 * and reports whether it came. The reach functions advance the world, while the still functions
 * only read the scene on stage, so a caller can test them before each frame it times.
 */
#include "bench/BusyScenes.h"

#include "autoplay/ShopBot.h"
#include "bench/BenchWorld.h"
#include "minigame/EGGameplayScene.h"
#include "minigame/EGGlobals.h"
#include "shop/GameplayScene.h"

namespace bench {
namespace {

constexpr eng::Point kCupsStack{460, 133};

bool allWaiting(const GameplayScene* shop) {
    return shop && shop->waiting[0] && shop->waiting[1] && shop->waiting[2];
}

}  // namespace

bool reachBusyShop(BenchWorld& world) {
    world.startHardRun();
    // At 1/60 s a step this gives up after 90 seconds of game time.
    for (int i = 0; i < 90 * 60 && !allWaiting(BenchWorld::shop()); ++i) BenchWorld::frame();
    if (!allWaiting(BenchWorld::shop())) return false;
    // A bare cup is nobody's order: each customer in turn refuses it and fumes.
    BenchWorld::tap(kCupsStack);
    for (const eng::Point& standing : autoplay::ShopBot::kStandingPoints)
        BenchWorld::drag(autoplay::ShopBot::kCupSpot, standing, autoplay::ShopBot::kDragSteps);
    return shopStillBusy();
}

bool shopStillBusy() {
    const GameplayScene* shop = BenchWorld::shop();
    if (!shop || shop->customersOnScreen < 3) return false;
    return shop->smokePlaying[0] || shop->smokePlaying[1] || shop->smokePlaying[2];
}

bool reachFullField(BenchWorld& world) {
    world.startMiniGameRun(9);
    // fieldStillFull needs four on the belts, so any other maximum gives up before the search of
    // up to 3600 frames.
    if (maxEggs != 4) return false;
    for (int i = 0; i < 60 * 60 && !fieldStillFull(); ++i) {
        world.bot().beforeFrame();
        BenchWorld::frame();
    }
    return fieldStillFull();
}

bool fieldStillFull() {
    const EGGameplayScene* field = BenchWorld::field();
    return field && field->eggsOnBelts >= 4;
}

}  // namespace bench
