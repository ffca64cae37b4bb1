// 3. Rendering: draw calls and texture switches of the busiest frames, and the desktop renderer's
// CPU time per frame with SDL's software renderer at 480 x 320 against the same geometry handed
// straight to SDL.
#include <cstdio>
#include <map>

#include "bench/BenchWorld.h"
#include "bench/BusyScenes.h"
#include "bench/Measures.h"
#include "engine/SceneManager.h"

#ifdef COFFEESHOP_BENCH_SDL
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlRenderer.h"

namespace bench {
namespace {

// What the direct baseline submits: one SDL_RenderGeometry call per run of one texture.
struct DirectRun {
    SDL_Texture* texture = nullptr;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

void addQuad(std::vector<DirectRun>& runs, SDL_Texture* texture, const eng::Point (&out)[4],
             const float (&u)[4], const float (&v)[4], eng::Color4 c, bool newRun) {
    if (runs.empty() || newRun || runs.back().texture != texture) runs.push_back({texture, {}, {}});
    DirectRun& run = runs.back();
    const int base = int(run.vertices.size());
    const SDL_Color colour{c.r, c.g, c.b, c.a};
    for (int i = 0; i < 4; ++i)
        run.vertices.push_back({{out[i].x, out[i].y}, colour, {u[i], v[i]}});
    // The same triangles the engine's renderer gives the software renderer for a turned quad.
    if (texture && std::abs(out[1].y - out[0].y) > 0.01f) {
        run.vertices.push_back({{(out[0].x + out[2].x) / 2, (out[0].y + out[2].y) / 2},
                                colour,
                                {(u[0] + u[2]) / 2, (v[0] + v[2]) / 2}});
        for (int i : {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4}) run.indices.push_back(base + i);
        return;
    }
    for (int i : {0, 1, 2, 0, 2, 3}) run.indices.push_back(base + i);
}

// The frame's geometry, worked out once, with the engine's own GPU textures and rendered texts.
std::vector<DirectRun> directRuns(const eng::DrawList& list, sdl::SdlRenderer& renderer) {
    const sdl::Letterbox box = sdl::Letterbox::fit(480, 320);
    std::vector<DirectRun> runs;
    for (const eng::DrawCommand& cmd : list.commands) {
        eng::Point out[4];
        for (int i = 0; i < 4; ++i) out[i] = box.toOutput(cmd.corners[i]);
        if (cmd.kind == eng::DrawCommand::Kind::Quad) {
            SDL_Texture* tex = renderer.textures().textureFor(cmd.texture);
            if (!tex) continue;
            const float tw = float(cmd.texture->width()), th = float(cmd.texture->height());
            eng::Rect r = cmd.texRect;
            if (r.size.width <= 0 || r.size.height <= 0) r = eng::Rect(0, 0, tw, th);
            float u0 = r.minX() / tw, u1 = r.maxX() / tw;
            if (cmd.flipX) std::swap(u0, u1);
            addQuad(runs, tex, out, {u0, u1, u1, u0},
                    {r.maxY() / th, r.maxY() / th, r.minY() / th, r.minY() / th}, cmd.color, false);
        } else if (cmd.kind == eng::DrawCommand::Kind::SolidQuad) {
            addQuad(runs, nullptr, out, {0, 0, 0, 0}, {0, 0, 0, 0}, cmd.color, false);
        } else {
            const bool boxed = cmd.box.width > 0 && cmd.box.height > 0;
            sdl::RenderedText t = renderer.texts().render(
                cmd.fontName, std::max(1, int(std::lround(cmd.fontSize))), cmd.text,
                boxed ? int(std::lround(cmd.box.width)) : 0, cmd.align);
            if (!t.texture) continue;
            const float cx = (out[0].x + out[2].x) / 2, cy = (out[0].y + out[2].y) / 2;
            const float hw = float(t.width) / 2, hh = float(t.height) / 2;
            const eng::Point q[4] = {
                {cx - hw, cy + hh}, {cx + hw, cy + hh}, {cx + hw, cy - hh}, {cx - hw, cy - hh}};
            addQuad(runs, t.texture, q, {0, 1, 1, 0}, {1, 1, 0, 0}, cmd.color, true);
            runs.push_back({});  // a text is a call of its own
        }
    }
    std::erase_if(runs, [](const DirectRun& r) { return r.vertices.empty(); });
    return runs;
}

void drawDirect(SDL_Renderer* r, const std::vector<DirectRun>& runs) {
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    const SDL_Rect area{0, 0, 480, 320};
    SDL_RenderSetClipRect(r, &area);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    for (const DirectRun& run : runs)
        SDL_RenderGeometry(r, run.texture, run.vertices.data(), int(run.vertices.size()),
                           run.indices.data(), int(run.indices.size()));
}

// Pixels differing between the output of the engine's renderer and of the direct baseline: 0 when
// the baseline is a fair one (the same picture from the same geometry).
int differingPixels(sdl::SdlRenderer& renderer, const eng::DrawList& list,
                    const std::vector<DirectRun>& runs) {
    std::vector<Uint32> engine(480 * 320), direct(480 * 320);
    renderer.draw(list);
    SDL_RenderReadPixels(renderer.sdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, engine.data(),
                         480 * 4);
    drawDirect(renderer.sdlRenderer(), runs);
    SDL_RenderReadPixels(renderer.sdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, direct.data(),
                         480 * 4);
    int differing = 0;
    for (size_t i = 0; i < engine.size(); ++i) differing += engine[i] != direct[i];
    return differing;
}

// Every sprite batch's quads stand together in draw order with one texture, so the renderer,
// which draws consecutive quads of one texture in one call, draws each batch in one call.
bool batchesInOneRun(const eng::DrawList& list, int& batches) {
    struct Span {
        size_t first = 0, last = 0, count = 0;
        const eng::Texture* texture = nullptr;
        bool oneTexture = true;
    };
    std::map<int, Span> spans;
    for (size_t i = 0; i < list.commands.size(); ++i) {
        const eng::DrawCommand& c = list.commands[i];
        if (!c.batchId) continue;
        auto [it, added] = spans.try_emplace(c.batchId);
        Span& s = it->second;
        if (added) {
            s.first = i;
            s.texture = c.texture;
        }
        s.last = i;
        ++s.count;
        s.oneTexture = s.oneTexture && c.texture == s.texture;
    }
    batches = int(spans.size());
    for (const auto& [id, s] : spans)
        if (!s.oneTexture || s.last - s.first + 1 != s.count) return false;
    return true;
}

// Keeps the CPU time per iteration of every repetition of each benchmark, by name.
class RepetitionCollector : public benchmark::BenchmarkReporter {
  public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                cpuUs[run.run_name.function_name].push_back(run.GetAdjustedCPUTime());
    }
    double median(const std::string& name) {
        std::vector<double>& v = cpuUs[name];
        if (v.empty()) return 0;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
    std::map<std::string, std::vector<double>> cpuUs;
};

struct SceneFigures {
    double engineUs = 0, directUs = 0;
};

SceneFigures measureScene(const char* name, sdl::SdlRenderer& renderer, bool quick) {
    eng::SceneManager& manager = eng::SceneManager::get();
    manager.pauseApplication();  // the picture holds still while it is drawn again and again
    manager.mainLoop();
    renderer.draw(manager.drawList());
    renderer.draw(manager.drawList());  // uploads and text renders are done now
    const eng::DrawList list = manager.drawList();
    const sdl::FrameStats stats = renderer.stats();
    const int least = list.textureRuns();
    const int switches = stats.texturedCalls - stats.texts;
    int batches = 0;
    const bool batchesOk = batchesInOneRun(list, batches);
    std::printf("   %s: %zu commands (%d quads, %d colour quads, %d texts)\n", name,
                list.commands.size(), stats.quads, stats.solidQuads, stats.texts);
    std::printf(
        "      draw calls %d; image texture switches %d, least the order allows %d"
        "   goal equal: %s\n",
        stats.geometryCalls, switches, least, verdict(switches == least));
    std::printf(
        "      %d sprite batches, each one run of one texture in draw order, so one call"
        "   goal: %s\n",
        batches, verdict(batchesOk));

    const std::vector<DirectRun> runs = directRuns(list, renderer);
    SDL_Renderer* r = renderer.sdlRenderer();
    std::printf("      direct baseline: %zu calls, %d pixels differ from the engine's picture\n",
                runs.size(), differingPixels(renderer, list, runs));
    const std::string direct = std::string(name) + "/direct_sdl";
    const std::string engine = std::string(name) + "/engine";
    // Short rounds of each in turn, so that a busy machine slows both alike.
    const double minTime = quick ? 0.01 : 0.2;
    const int rounds = quick ? 1 : 15;
    benchmark::RegisterBenchmark(direct.c_str(),
                                 [&](benchmark::State& state) {
                                     for (auto _ : state) drawDirect(r, runs);
                                 })
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(minTime);
    benchmark::RegisterBenchmark(engine.c_str(),
                                 [&](benchmark::State& state) {
                                     for (auto _ : state) {
                                         manager.mainLoop();
                                         renderer.draw(manager.drawList());
                                     }
                                 })
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(minTime);
    const std::string visit = std::string(name) + "/engine_visit_only";
    benchmark::RegisterBenchmark(visit.c_str(),
                                 [&](benchmark::State& state) {
                                     for (auto _ : state) manager.mainLoop();
                                 })
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(minTime / 4);
    RepetitionCollector collector;
    for (int round = 0; round < rounds; ++round) benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::ClearRegisteredBenchmarks();
    manager.resumeApplication();
    SceneFigures f;
    f.directUs = collector.median(direct);
    f.engineUs = collector.median(engine);
    const double visitUs = collector.median(visit);
    std::printf(
        "      CPU per frame: engine (visit + draw list + SdlRenderer) %.1f us,"
        " direct SDL_RenderGeometry runs %.1f us: ratio %.3f   goal <= 1.10: %s\n",
        f.engineUs, f.directUs, f.directUs > 0 ? f.engineUs / f.directUs : 0,
        verdict(f.directUs > 0 && f.engineUs / f.directUs <= 1.10));
    std::printf(
        "      of the engine's frame, the paused mainLoop (visit into the draw list) alone: "
        "%.2f us\n",
        visitUs);
    return f;
}

}  // namespace

int measureRendering(const BenchOptions& options) {
    int argc = 1;
    char arg0[] = "coffeeshop_bench";
    char* argv[] = {arg0, nullptr};
    benchmark::Initialize(&argc, argv);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    if (SDL_Init(0) != 0) return 1;
    IMG_Init(IMG_INIT_PNG);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 480, 320, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdlRenderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!sdlRenderer) {
        std::fprintf(stderr, "no software renderer: %s\n", SDL_GetError());
        return 1;
    }
    std::printf(
        "3. Rendering (SDL software renderer into a 480 x 320 surface; CPU time, median of"
        " %s)\n",
        options.quick ? "1 round" : "15 alternating rounds of 0.2 s each");
    int status = 0;
    {
        BenchWorld world;
        sdl::SdlRenderer renderer(sdlRenderer);
        // When a busy moment is not reached, the frame drawn is whatever the level shows then.
        if (!reachBusyShop(world)) status = 1;
        measureScene("hard_shop_3_customers_smoke", renderer, options.quick);
        if (!reachFullField(world)) status = 1;
        measureScene("minigame_4_cupcakes", renderer, options.quick);
    }
    SDL_DestroyRenderer(sdlRenderer);
    SDL_FreeSurface(surface);
    IMG_Quit();
    SDL_Quit();
    return status;
}

}  // namespace bench

#else

namespace bench {
int measureRendering(const BenchOptions&) {
    std::printf("3. Rendering: not measured (this build has no SDL backend)\n");
    return 0;
}
}  // namespace bench

#endif
