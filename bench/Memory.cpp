// 5. Memory: peak resident memory of the real program in each game, headless and in the window,
// and what the texture cache holds before and after a purge.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/BenchWorld.h"
#include "bench/ChildProcess.h"
#include "bench/Measures.h"
#include "engine/TextureCache.h"

namespace bench {
namespace {

const std::vector<std::pair<std::string, std::string>> kNoDevices = {
    {"SDL_VIDEODRIVER", "offscreen"},
    {"SDL_AUDIODRIVER", "dummy"},
    {"SDL_RENDER_DRIVER", "software"}};

struct Bytes {
    size_t count = 0;
    size_t bytes = 0;
};

Bytes cached() {
    Bytes b;
    eng::TextureCache& cache = eng::TextureCache::get();
    for (const std::string& file : cache.cachedFiles())
        if (const eng::Texture* t = cache.find(file)) {
            ++b.count;
            b.bytes += size_t(t->width()) * size_t(t->height()) * 4;
        }
    return b;
}

Bytes live() {
    Bytes b;
    for (const eng::Texture* t : eng::TextureCache::get().liveTextures()) {
        ++b.count;
        b.bytes += size_t(t->width()) * size_t(t->height()) * 4;
    }
    return b;
}

void reportCache(const char* where) {
    const Bytes before = cached();
    eng::TextureCache::get().purge();
    const Bytes after = cached();
    const Bytes alive = live();
    std::printf(
        "   texture cache in %-13s %3zu textures %6.2f MB; after purge() %zu cached,"
        " %zu still alive with their sprites (%.2f MB)\n",
        where, before.count, double(before.bytes) / 1048576.0, after.count, alive.count,
        double(alive.bytes) / 1048576.0);
}

}  // namespace

int measureMemory(const BenchOptions& options) {
    const std::string seconds = options.quick ? "5" : "60";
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
        {"shop level, window (offscreen)", true, "shop", 120},
        {"play field, window (offscreen)", true, "minigame", 120},
#endif
    };
    const double windowSeconds = options.quick ? 3 : 25;
    std::printf(
        "5. Memory (peak resident, VmHWM, one process per case: coffeeshop --autoplay-game "
        "G, headless for %s s of game, the window for %.0f s of real time)\n",
        seconds.c_str(), windowSeconds);
    bool ok = true;
    for (const Case& c : cases) {
        std::vector<std::string> args = {
            options.runner, "--autoplay-game", c.game, "--data-dir", dir,
            "--assets",     options.assets};
        StopWhen stop;
        if (c.window) {
            // The window plays in real time until it is closed.
            stop.seconds = windowSeconds;
        } else {
            args.insert(args.begin() + 1, "--headless");
            args.push_back("--autoplay-seconds");
            args.push_back(seconds);
        }
        const ChildResult r =
            ChildProcess::run(args, c.window ? kNoDevices : decltype(kNoDevices){}, true, stop);
        if (r.status != 0) {
            std::printf("   %-32s coffeeshop exited with status %d\n", c.what, r.status);
            ok = false;
            continue;
        }
        const double mb = double(r.peakKb) / 1024.0;
        std::printf("   %-32s peak %6.1f MB   goal < %.0f MB: %s\n", c.what, mb, c.goalMb,
                    verdict(mb < c.goalMb));
    }
    const ChildResult base = ChildProcess::run({options.runner, "--version"}, {}, true);
    std::printf("   (for scale: coffeeshop --version alone peaks at %.1f MB)\n",
                double(base.peakKb) / 1024.0);
    std::string cmd = "rm -rf '" + dir + "'";
    if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "cannot remove %s\n", dir.c_str());

    std::vector<std::string> args = {options.self, "--measure", "texture-cache"};
    if (options.quick) args.push_back("--quick");
    if (ChildProcess::run(args, {}, false).status != 0) ok = false;
    return ok ? 0 : 1;
}

int textureCacheFigures(const BenchOptions& options) {
    const int frames = options.quick ? 300 : 30 * 60;
    BenchWorld world;
    world.startNormalRun();
    for (int i = 0; i < frames; ++i) {
        world.bot().beforeFrame();
        BenchWorld::frame();
    }
    reportCache("a shop level");
    BenchWorld::frame();
    world.startMiniGameRun(1);
    for (int i = 0; i < frames; ++i) {
        world.bot().beforeFrame();
        BenchWorld::frame();
    }
    reportCache("the field");
    return 0;
}

}  // namespace bench
