// Long play: the bots play many levels of both games headless while the test watches resident
// memory and the texture cache. The default counts suit CI; COFFEESHOP_SOAK_SHOP_LEVELS and
// COFFEESHOP_SOAK_MINI_LEVELS ask for other counts (docs/autoplay.md).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "campaign/GameGlobals.h"
#include "engine/SceneManager.h"
#include "engine/TextureCache.h"
#include "minigame/EGGlobals.h"
#include "tests/soak/BotFixture.h"

// Under AddressSanitizer freed memory waits in a quarantine (256 MB by default) before it is
// reused, so resident memory climbs for as long as that fills and says nothing about leaks. A
// small quarantine fills during the warm-up and keeps use-after-free detection for recent frees;
// ASAN_OPTIONS in the environment still wins.
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options() {
    return "quarantine_size_mb=4";
}

namespace {

int levelsFromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    if (!value || !*value) return fallback;
    int n = std::atoi(value);
    return n > 0 ? n : fallback;
}

// Screens whose exit purges the whole texture cache.
bool purgesOnExit(const std::string& screen) {
    static const std::set<std::string> purging = {"GameplayScene", "ResultsScreen", "GameOver",
                                                  "EGGameplayScene", "EGResultsScene"};
    return purging.count(screen) > 0;
}

// Allowed growth of resident memory between the end of the warm-up and the end of the soak.
constexpr long kGrowthBoundKb = 8 * 1024;

class SoakTest : public BotTest {
  protected:
    struct Figures {
        long frames = 0;
        long purgesChecked = 0;
        size_t mostCachedAfterPurge = 0;  // cached textures right after a purge point, at most
        long warmRssKb = -1, endRssKb = -1, peakRssKb = 0;
        double seconds = 0;
    };

    // Plays with `walker` until `levels()` reaches `target`; the warm-up ends when it reaches
    // `warmUp`. After every screen change that follows a purge, the cache may only hold what the
    // new screen draws with.
    Figures soak(autoplay::Autoplay& walker, const std::function<int()>& levels, int target,
                 int warmUp, double maxSeconds) {
        Figures f;
        auto start = std::chrono::steady_clock::now();
        std::string previous = screenClass();
        const eng::Node* previousScreen = driver.screen();
        const long maxFrames = long(maxSeconds * 60);
        bool warm = false;
        while (levels() < target && f.frames < maxFrames) {
            walker.beforeFrame();
            driver.frames(1);
            ++f.frames;
            const eng::Node* screen = driver.screen();
            if (screen != previousScreen) {
                std::string now = screenClass();
                if (purgesOnExit(previous)) {
                    ++f.purgesChecked;
                    f.mostCachedAfterPurge =
                        std::max(f.mostCachedAfterPurge, eng::TextureCache::get().size());
                    auto stray = strayCachedTextures();
                    EXPECT_TRUE(stray.empty())
                        << previous << " -> " << now << " left " << stray.size()
                        << " textures cached, first " << (stray.empty() ? "" : stray[0]);
                }
                previous = now;
                previousScreen = screen;
                // The driver's audio and host-call logs would grow with every sound played.
                driver.clearLogs();
                long rss = residentKb();
                if (rss > f.peakRssKb) f.peakRssKb = rss;
                if (!warm && levels() >= warmUp) {
                    warm = true;
                    f.warmRssKb = rss;
                }
            }
        }
        f.endRssKb = residentKb();
        if (f.endRssKb > f.peakRssKb) f.peakRssKb = f.endRssKb;
        f.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return f;
    }

    static void print(const char* what, int levels, const Figures& f) {
        std::printf(
            "soak %s: %d levels, %ld frames (%.0f s of game time) in %.1f s; %ld purge points "
            "checked (at most %zu textures cached right after one, all the new screen's); RSS "
            "after warm-up %ld kB, at the end %ld kB (growth %ld kB), peak %ld kB\n",
            what, levels, f.frames, double(f.frames) / 60, f.seconds, f.purgesChecked,
            f.mostCachedAfterPurge, f.warmRssKb, f.endRssKb, f.endRssKb - f.warmRssKb, f.peakRssKb);
    }
};

TEST_F(SoakTest, ShopBotPlaysManyLevelsWithFlatMemoryAndAPurgedCache) {
    const int target = levelsFromEnvironment("COFFEESHOP_SOAK_SHOP_LEVELS", 50);
    const int warmUp = target >= 20 ? 10 : target / 2;
    autoplay::BotOptions options;
    options.route = autoplay::Route::Shop;  // after a lost run it starts the next one
    autoplay::Autoplay walker(sink, options);
    startNormalRun();
    const auto& p = walker.progress();
    Figures f = soak(
        walker, [&] { return p.levelsPassed; }, target, warmUp, target * 200.0);
    print("shop", p.levelsPassed, f);
    std::printf(
        "shop bot: best level %d, score %d, %d levels lost, %ld taps, %ld drags, %ld "
        "thrown away\n",
        p.bestLevel, p.bestScore, p.levelsLost, walker.shopBot().stats().taps,
        walker.shopBot().stats().drags, walker.shopBot().stats().trashed);
    EXPECT_EQ(p.levelsPassed, target);
    EXPECT_GE(f.purgesChecked, 2L * target - 1);
    ASSERT_GT(f.warmRssKb, 0);
    EXPECT_LT(f.endRssKb - f.warmRssKb, kGrowthBoundKb);
}

TEST_F(SoakTest, CatchBotPlaysManyLevelsWithFlatMemoryAndAPurgedCache) {
    const int target = levelsFromEnvironment("COFFEESHOP_SOAK_MINI_LEVELS", 30);
    const int warmUp = target >= 20 ? 10 : target / 2;
    autoplay::BotOptions options;
    options.route = autoplay::Route::MiniGame;
    autoplay::Autoplay walker(sink, options);
    startMiniGameRun();
    const auto& p = walker.progress();
    Figures f = soak(
        walker, [&] { return p.miniLevelsPassed; }, target, warmUp, target * 120.0);
    print("mini-game", p.miniLevelsPassed, f);
    std::printf("catch bot: %d points, %d lives left, %d runs lost, %ld moves\n", eggPoints,
                eggLives, p.miniRunsLost, walker.catchBot().moves());
    EXPECT_EQ(p.miniLevelsPassed, target);
    EXPECT_EQ(p.miniRunsLost, 0);
    EXPECT_GE(f.purgesChecked, 2L * target - 1);
    ASSERT_GT(f.warmRssKb, 0);
    EXPECT_LT(f.endRssKb - f.warmRssKb, kGrowthBoundKb);
}

}  // namespace
