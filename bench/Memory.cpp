// 5. Memory: peak resident memory of the real program in each game, headless and in the window,
// and what the texture cache holds before and after a purge.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "bench/BenchWorld.h"
#include "bench/ChildProcess.h"
#include "bench/Measures.h"
#include "engine/ContentScale.h"
#include "engine/FileLocator.h"
#include "engine/SceneManager.h"
#include "engine/TextureCache.h"

namespace bench {
namespace {

struct Bytes {
    size_t count = 0;
    size_t bytes = 0;
    size_t atChange = 0;                        // the most alive in a frame that changes screens
    int smallestScale = eng::kMaxContentScale;  // of the textures counted

    void add(const eng::Texture& t) {
        ++count;
        bytes += size_t(t.pixelWidth()) * size_t(t.pixelHeight()) * 4;
        smallestScale = std::min(smallestScale, t.scale());
    }
};

// The textures with pixels that the cached pictures use: the pages they are on (each once) and the
// pictures drawn from files of their own.
Bytes cached() {
    Bytes b;
    eng::TextureCache& cache = eng::TextureCache::get();
    std::set<const eng::Texture*> counted;
    for (const std::string& file : cache.cachedFiles())
        if (const eng::Texture* t = cache.find(file)) {
            if (!t->onPage() && counted.insert(t).second) b.add(*t);
            for (const eng::Ref<eng::Texture>& page : t->pages())
                if (counted.insert(page.get()).second) b.add(*page);
        }
    return b;
}

// Every texture with pixels alive: what a renderer uploads (pages, and pictures not on a page).
Bytes live() {
    Bytes b;
    for (const eng::Texture* t : eng::TextureCache::get().pixelTextures()) b.add(*t);
    return b;
}

// Plays `frames` frames, keeping the fullest the cache got, then purges it. Returns the most
// the live textures (cached or held by sprites: what a renderer uploads) came to while one screen
// was on stage. In the frames that change screens the leaving screen's sprites still hold their
// textures while the next screen loads its own (afresh, after a purge), so the pictures both show
// are there twice: that peak is printed on its own line.
Bytes playAndPurge(BenchWorld& world, int frames, const char* where) {
    Bytes fullest, mostAlive, mostAtChange;
    const eng::Scene* scene = eng::SceneManager::get().runningScene();
    for (int i = 0; i < frames; ++i) {
        world.bot().beforeFrame();
        BenchWorld::frame();
        const Bytes now = cached();
        if (now.bytes > fullest.bytes) fullest = now;
        const Bytes alive = live();
        // The next screen is built (its textures loaded) a frame before it comes on stage.
        const eng::SceneManager& manager = eng::SceneManager::get();
        const eng::Scene* running = manager.runningScene();
        const bool changing = running != scene || manager.hasPendingSceneChange();
        Bytes& most = changing ? mostAtChange : mostAlive;
        scene = running;
        if (alive.bytes > most.bytes) most = alive;
    }
    const Bytes before = cached();
    eng::TextureCache::get().purge();
    const Bytes after = cached();
    const Bytes alive = live();
    std::printf(
        "   texture cache in %-13s fullest %2zu textures %5.2f MB, at the end %2zu (%.2f MB);"
        " after purge() %zu cached, %zu alive with their sprites (%.2f MB)\n",
        where, fullest.count, double(fullest.bytes) / 1048576.0, before.count,
        double(before.bytes) / 1048576.0, after.count, alive.count,
        double(alive.bytes) / 1048576.0);
    std::printf("   textures alive in %-13s at most %2zu, %6.2f MB\n", where, mostAlive.count,
                double(mostAlive.bytes) / 1048576.0);
    mostAlive.atChange = mostAtChange.bytes;
    if (mostAtChange.count)
        std::printf("     in a frame that changes screens at most %2zu, %6.2f MB\n",
                    mostAtChange.count, double(mostAtChange.bytes) / 1048576.0);
    return mostAlive;
}

}  // namespace

int measureMemory(const BenchOptions& options) {
    char dirTemplate[] = "/tmp/coffeeshop-bench-XXXXXX";
    const std::string dir = mkdtemp(dirTemplate);
    struct Case {
        const char* what;
        bool window;
        const char* game;
        double goalMb;
    };
    const Case cases[] = {
        {"shop level, headless", false, "shop", 40},
        {"play field, headless", false, "minigame", 40},
#ifdef COFFEESHOP_BENCH_SDL
        // The window draws through its GLES context; with no GPU that is Mesa's llvmpipe (LLVM
        // and a rasteriser thread per core).
        {"shop level, window (offscreen)", true, "shop", 120},
        {"play field, window (offscreen)", true, "minigame", 120},
#endif
    };
    const double windowSeconds = options.quick ? 3 : 25;
    const int gameFrames = options.quick ? 300 : 3600;
    std::printf(
        "5. Memory (peak resident, VmHWM, one process per case: coffeeshop --autoplay-game "
        "G, headless for %d s of game, the window for %.0f s of real time)\n",
        gameFrames / 60, windowSeconds);
    bool ok = true;
    for (const Case& c : cases) {
        std::vector<std::string> args = {
            options.runner, "--autoplay-game", c.game, "--data-dir", dir,
            "--assets",     options.assets};
        StopWhen stop;
        std::string script;
        if (c.window) {
            // The window plays in real time until it is closed.
            stop.seconds = windowSeconds;
        } else {
            // The script comes on standard input, so the runner waits after its snapshot line
            // until the peak has been read.
            args.insert(args.begin() + 1, {"--headless", "--script", "-"});
            script = "frames " + std::to_string(gameFrames) + "\ndump -\n";
            stop.marker = "{\"frame\"";
            stop.endInput = true;
        }
        const Environment env = c.window ? windowWithoutDevices() : Environment{};
        const ChildResult r = ChildProcess::run(args, env, true, stop, script);
        if (r.status != 0 || r.peakKb <= 0) {
            std::printf("   %-34s coffeeshop exited with status %d\n", c.what, r.status);
            ok = false;
            continue;
        }
        const double mb = double(r.peakKb) / 1024.0;
        std::printf("   %-34s peak %6.1f MB   goal < %.0f MB: %s\n", c.what, mb, c.goalMb,
                    verdict(mb < c.goalMb));
    }
    std::string cmd = "rm -rf '" + dir + "'";
    if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "cannot remove %s\n", dir.c_str());

    std::vector<std::string> args = {options.self, "--measure", "texture-cache"};
    if (options.quick) args.push_back("--quick");
    if (ChildProcess::run(args, {}, false).status != 0) ok = false;
    return ok ? 0 : 1;
}

int textureCacheFigures(const BenchOptions& options) {
    const int frames = options.quick ? 300 : 30 * 60;
    // The pictures at each content scale: the same textures, 4 and 16 times the bytes.
    constexpr double kGoalAt4xMb = 64;
    bool ok = true;
    for (int scale : eng::kContentScales) {
        BenchWorld world;
#ifdef COFFEESHOP_SCALED_DIR
        eng::FileLocator::get().setScaledImageRoot(COFFEESHOP_SCALED_DIR);
#endif
        eng::setContentScale(scale);
        std::printf("   content scale %dx:\n", scale);
        world.startNormalRun();
        const Bytes shop = playAndPurge(world, frames, "a shop level");
        world.startMiniGameRun(1);
        const Bytes field = playAndPurge(world, frames, "the field");
        if (scale != eng::kMaxContentScale) continue;
        // A drawn game holds the renderer's text page besides (platform/gles/GlesTextCache.h).
        const double textPageMb = 4.0;
        const double mb =
            double(std::max({shop.bytes, field.bytes, shop.atChange, field.atChange})) / 1048576.0 +
            textPageMb;
        // The figure counts only if every texture was the 4x picture.
        const bool scaled = shop.smallestScale == scale && field.smallestScale == scale;
        if (!scaled) std::printf("   (some textures were not loaded at %dx)\n", scale);
        std::printf(
            "   most alive at %dx in any frame, screen changes and the 4 MB text page included:"
            " %.2f MB   goal < %.0f MB: %s\n",
            scale, mb, kGoalAt4xMb, verdict(scaled && mb < kGoalAt4xMb));
#ifdef COFFEESHOP_SCALED_DIR
        ok = ok && scaled;  // a build that draws the scaled pictures must have loaded them
#endif
        ok = ok && mb < kGoalAt4xMb;
    }
    return ok ? 0 : 1;
}

}  // namespace bench
