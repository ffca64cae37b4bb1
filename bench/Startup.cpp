// 4. Start-up: from process start to the first frame, and the frame that preloads the effects.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/Launch.h"
#include "bench/ChildProcess.h"
#include "bench/FrameTimes.h"
#include "bench/Measures.h"
#include "engine/ContentScale.h"
#include "engine/SceneManager.h"
#include "platform/headless/AudioRecorder.h"
#include "platform/text/FontMetrics.h"
#ifdef COFFEESHOP_BENCH_SDL
#include "platform/sdl/SdlAudio.h"
#endif
#ifdef COFFEESHOP_BENCH_GLES
#include "platform/gles/GlesRenderer.h"
#include "platform/gles/egl/EglContext.h"
#endif

namespace bench {
namespace {

// Milliseconds from the start of each of `runs` launches of the runner to its first output (or,
// with `untilExit`, to its exit; with `watchFile`, to that file's appearing).
FrameTimes launches(const std::vector<std::string>& argv, const Environment& env, int runs,
                    bool untilExit, bool& ok, const std::string& watchFile = {}) {
    // The window goes on after its script until it is closed: closed at once.
    const bool window = std::find(argv.begin(), argv.end(), "--headless") == argv.end();
    FrameTimes t;
    for (int i = 0; i < runs; ++i) {
        StopWhen stop;
        stop.firstOutput = window && !untilExit;
        stop.watchFile = watchFile;
        if (!watchFile.empty()) std::remove(watchFile.c_str());
        ChildResult r = ChildProcess::run(argv, env, true, stop);
        if (r.status != 0 || (!untilExit && r.firstOutput < 0) ||
            (!watchFile.empty() && r.fileAt < 0)) {
            ok = false;
            std::fprintf(stderr, "coffeeshop exited with status %d\n", r.status);
            return t;
        }
        t.add((!watchFile.empty() ? r.fileAt : untilExit ? r.total : r.firstOutput) * 1e3);
    }
    return t;
}

void reportLaunch(const char* what, const FrameTimes& ms, double goal) {
    std::printf("   %-40s median %6.1f ms  max %6.1f ms (%zu launches)   goal < %.0f ms: %s\n",
                what, ms.median(), ms.max(), ms.size(), goal, verdict(ms.median() < goal));
}

}  // namespace

int measureStartup(const BenchOptions& options) {
    char dirTemplate[] = "/tmp/coffeeshop-bench-XXXXXX";
    const std::string dir = mkdtemp(dirTemplate);
    const std::string script = dir + "/first-frame.txt";
    std::ofstream(script) << "frames 1\nsummary\n";
    const int runs = options.quick ? 2 : 20;
    bool ok = true;

    const std::string oneFrame = dir + "/one-frame.txt";
    std::ofstream(oneFrame) << "frames 1\n";

    std::printf(
        "4. Start-up (coffeeshop launched with the script \"frames 1\", \"summary\": time to "
        "the summary; window: offscreen video, dummy audio)\n");
    FrameTimes headless =
        launches({options.runner, "--headless", "--script", script, "--assets", options.assets}, {},
                 runs, false, ok);
    if (ok) reportLaunch("process start to first frame, headless", headless, 50);
#ifdef COFFEESHOP_BENCH_SDL
    FrameTimes window = launches(
        {options.runner, "--script", script, "--data-dir", dir, "--assets", options.assets},
        windowWithoutDevices(), runs, false, ok);
    if (ok) reportLaunch("process start to first frame, window", window, 300);
    // The window's scripted frames are not drawn when nobody watches; a screenshot of the first
    // frame draws it through the GLES context and writes it: the file's appearing (scale 1, a
    // small PNG) is an upper bound on the first frame shown.
    const std::string shot = dir + "/first.png";
    FrameTimes drawn =
        launches({options.runner, "--scale", "1", "--script", oneFrame, "--screenshot", shot,
                  "--data-dir", dir, "--assets", options.assets},
                 windowWithoutDevices(), runs, true, ok, shot);
    if (ok) reportLaunch("process start to first frame drawn, window", drawn, 300);
#endif
#ifdef COFFEESHOP_BENCH_GLES
    // The game on a surface of four pixels per point (OpenGL ES on EGL, Mesa's software
    // rasteriser), from process start to its first frame drawn and finished: with the 1x pictures
    // magnified and with the 4x ones (16 times the pixels to decode and upload).
    FrameTimes byScale[2];
    const char* parts[2] = {"first-frame-1x", "first-frame-4x"};
    // Alternating, so that the machine's load and warm caches fall on both alike.
    for (int i = 0; i < runs && ok; ++i)
        for (int k = 0; k < 2 && ok; ++k) {
            // The first output is the first frame drawn; the child ends by itself.
            const ChildResult r =
                ChildProcess::run({options.self, "--measure", parts[k]}, {}, true, StopWhen{});
            ok = r.status == 0 && r.firstOutput >= 0;
            if (ok) byScale[k].add(r.firstOutput * 1e3);
        }
    if (ok) {
        const double ratio = byScale[1].median() / byScale[0].median();
        std::printf(
            "   %-40s median %6.1f ms at 1x, %6.1f ms at 4x (max %.1f): %.2f times   goal < 1.5: "
            "%s\n",
            "1920 x 1280 surface, first frame drawn", byScale[0].median(), byScale[1].median(),
            byScale[1].max(), ratio, verdict(ratio < 1.5));
    }
#endif
    std::string cmd = "rm -rf '" + dir + "'";
    if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "cannot remove %s\n", dir.c_str());

    for (const char* part : {"preload-recorder", "preload-mixer"}) {
#ifndef COFFEESHOP_BENCH_SDL
        if (std::string(part) == "preload-mixer") continue;
#endif
        std::vector<std::string> args = {options.self, "--measure", part};
        if (ChildProcess::run(args, windowWithoutDevices(), false).status != 0) ok = false;
    }
    return ok ? 0 : 1;
}

int firstFrameAt(const BenchOptions& options, int contentScale) {
#ifdef COFFEESHOP_BENCH_GLES
    constexpr int kW = 480 * 4, kH = 320 * 4;
    gles::EglContext context;
    std::string error;
    if (!context.create(kW, kH, error)) {
        std::fprintf(stderr, "no EGL context: %s\n", error.c_str());
        return 1;
    }
    text::FontMetrics metrics;
    app::LaunchServices services;
    services.assetRoot = options.assets;
    services.metrics = &metrics;
#ifdef COFFEESHOP_SCALED_DIR
    services.scaledImageRoot = COFFEESHOP_SCALED_DIR;
#endif
    services.contentScale = contentScale;
    int status = 0;
    {
        gles::GlesRenderer renderer;
        app::Launch launch(services);
        launch.frame();
        renderer.draw(eng::SceneManager::get().drawList(), kW, kH);
        gles::readPixels(1, 1);  // waits until the frame is drawn
        std::printf("first frame drawn at %dx\n", eng::contentScale());
        std::fflush(stdout);
        if (eng::contentScale() != contentScale) status = 1;
    }
    context.destroy();
    return status;
#else
    (void)options;
    (void)contentScale;
    return 1;
#endif
}

int preloadFrame(const BenchOptions& options, bool sdlMixer) {
    text::FontMetrics metrics;
    headless::AudioRecorder recorder;
    eng::AudioBackend* backend = &recorder;
#ifdef COFFEESHOP_BENCH_SDL
    std::unique_ptr<sdl::SdlAudio> mixer;
    if (sdlMixer) {
        mixer = std::make_unique<sdl::SdlAudio>(false, &recorder);
        backend = mixer.get();
    }
#endif
    app::LaunchServices services;
    services.assetRoot = options.assets;
    services.metrics = &metrics;
    services.audio = backend;
    app::Launch launch(services);

    auto preloads = [&] {
        return std::count_if(recorder.events().begin(), recorder.events().end(),
                             [](const headless::AudioEvent& e) { return e.op == "preload"; });
    };
    FrameTimes others;
    double preloadMs = -1;
    long preloadFrameIndex = -1, preloaded = 0;
    for (int i = 0; i < 90; ++i) {
        const long before = preloads();
        const auto start = FrameTimes::Clock::now();
        launch.frame();
        const double ms = secondsSince(start) * 1e3;
        if (preloads() > before) {
            preloadMs = ms;
            preloadFrameIndex = eng::SceneManager::get().frame();
            preloaded = preloads() - before;
        } else {
            others.add(ms);
        }
    }
    const char* what = sdlMixer ? "SDL_mixer, dummy audio driver" : "headless, audio recorder";
    if (preloadMs < 0) {
        std::printf("   preload frame (%s): no effect was preloaded in 90 frames\n", what);
        return 1;
    }
    std::printf(
        "   preload frame (%s): frame %ld preloads %ld effects in %.2f ms"
        " (other frames up to %.2f ms)   goal < 100 ms: %s\n",
        what, preloadFrameIndex, preloaded, preloadMs, others.max(), verdict(preloadMs < 100));
    return 0;
}

}  // namespace bench
