// 3. Rendering: draw calls and texture switches of the busiest frames, texture bytes uploaded, and
// the renderer's time per frame in a GLES 2.0 context (EGL on Mesa's software rasteriser,
// 480 x 320; wall time, CPU time of the whole process and of the main thread) against the physical
// limit: a hand-written GLES 2.0 loop drawing the frame's quads from one texture in one call, in
// the same context.
#include <cstdio>
#include <map>

#include "bench/BenchWorld.h"
#include "bench/BusyScenes.h"
#include "bench/Measures.h"
#include "common/Navigation.h"
#include "engine/SceneManager.h"

#ifdef COFFEESHOP_BENCH_GLES
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "engine/TextureCache.h"
#include "platform/gles/GlesRenderer.h"
#include "platform/gles/egl/EglContext.h"

namespace bench {
namespace {

using Vertex = gles::GlesRenderer::Vertex;
using Batch = gles::GlesRenderer::Batch;

// The baseline, the physical limit of the frame: a program of its own and the frame's quads (the
// engine's vertices, worked out once), sent each frame with one buffer upload and one
// glDrawArrays from one texture (the one of the engine's largest call), nothing else. Where the
// engine draws from more than one texture the two pictures differ.
class DirectLoop {
  public:
    DirectLoop(const gles::GlesRenderer& renderer) : vertices_(renderer.lastVertices()) {
        int most = -1;
        for (const Batch& b : renderer.lastBatches())
            if (b.texture && b.count > most) {
                most = b.count;
                texture_ = b.texture;
            }
        const char* vs =
            "#version 100\n"
            "attribute vec2 p; attribute vec2 t; attribute vec4 c;\n"
            "uniform vec4 m; varying vec2 vt; varying vec4 vc;\n"
            "void main() { vt = t; vc = c;"
            " gl_Position = vec4(p * m.xy + m.zw, 0.0, 1.0); }\n";
        const char* fs =
            "#version 100\nprecision highp float;\n"
            "uniform sampler2D s; uniform float k; varying vec2 vt; varying vec4 vc;\n"
            "void main() { gl_FragColor = vc * (k > 0.5 ? texture2D(s, vt) :"
            " vec4(1.0)); }\n";
        program_ = glCreateProgram();
        for (auto [type, src] : {std::pair{GL_VERTEX_SHADER, vs}, {GL_FRAGMENT_SHADER, fs}}) {
            GLuint sh = glCreateShader(type);
            glShaderSource(sh, 1, &src, nullptr);
            glCompileShader(sh);
            glAttachShader(program_, sh);
            glDeleteShader(sh);
        }
        glLinkProgram(program_);
        glGenBuffers(1, &buffer_);
        gles::GlesRenderer::clipTransform(eng::kDesignSize, transform_);
    }
    ~DirectLoop() {
        glDeleteProgram(program_);
        glDeleteBuffers(1, &buffer_);
    }
    void draw() {
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, 480, 320);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(program_);
        glUniform4fv(glGetUniformLocation(program_, "m"), 1, transform_);
        const GLint k = glGetUniformLocation(program_, "k");
        glUniform1f(k, texture_ ? 1.0f : 0.0f);
        if (texture_) glBindTexture(GL_TEXTURE_2D, texture_);
        glBindBuffer(GL_ARRAY_BUFFER, buffer_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)),
                     vertices_.data(), GL_STREAM_DRAW);
        const GLsizei stride = sizeof(Vertex);
        const GLuint p = GLuint(glGetAttribLocation(program_, "p"));
        const GLuint t = GLuint(glGetAttribLocation(program_, "t"));
        const GLuint c = GLuint(glGetAttribLocation(program_, "c"));
        for (GLuint a : {p, t, c}) glEnableVertexAttribArray(a);
        glVertexAttribPointer(p, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, x)));
        glVertexAttribPointer(t, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, u)));
        glVertexAttribPointer(c, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(Vertex, r)));
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size()));
        for (GLuint a : {p, t, c}) glDisableVertexAttribArray(a);
    }

  private:
    std::vector<Vertex> vertices_;
    GLuint texture_ = 0;
    GLuint program_ = 0, buffer_ = 0;
    float transform_[4] = {};
};

// Pixels differing between the engine's picture and the baseline's: 0 when the engine draws the
// frame from one texture as the baseline does.
int differingPixels(gles::GlesRenderer& renderer, const eng::DrawList& list, DirectLoop& direct) {
    renderer.draw(list, 480, 320);
    const std::vector<unsigned char> engine = gles::readPixels(480, 320);
    direct.draw();
    const std::vector<unsigned char> baseline = gles::readPixels(480, 320);
    int differing = 0;
    for (size_t i = 0; i < engine.size(); i += 4)
        differing += !std::equal(engine.begin() + long(i), engine.begin() + long(i) + 4,
                                 baseline.begin() + long(i));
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

// Keeps the wall time and the CPU time per iteration of every repetition of each benchmark, by
// name. A benchmark registered with MeasureProcessCPUTime() reports the CPU time of every thread
// of the process (llvmpipe rasterises on threads of its own); without it, Google Benchmark's CPU
// time is the main thread's alone.
class RepetitionCollector : public benchmark::BenchmarkReporter {
  public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) {
                cpuUs[run.run_name.function_name].push_back(run.GetAdjustedCPUTime());
                wallUs[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
            }
    }
    static double median(std::vector<double>& v) {
        if (v.empty()) return 0;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
    double cpu(const std::string& name) { return median(cpuUs[name]); }
    double wall(const std::string& name) { return median(wallUs[name]); }
    std::map<std::string, std::vector<double>> cpuUs, wallUs;
};

// The three clocks of one subject, medians over the rounds, microseconds per frame.
struct Clocks {
    double wall = 0, process = 0, mainThread = 0;
};

struct SceneFigures {
    Clocks engine, direct;
    int drawCalls = 0;
};

// Registers `body` twice, timed by the process' CPU and by the main thread's.
template <typename Body>
void registerBoth(const std::string& name, double minTime, Body body) {
    benchmark::RegisterBenchmark((name + "/process_cpu").c_str(), body)
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(minTime)
        ->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark((name + "/main_thread_cpu").c_str(), body)
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(minTime);
}

Clocks clocksOf(RepetitionCollector& collector, const std::string& name) {
    Clocks c;
    // Wall time from both registrations: the same work.
    std::vector<double> wall = collector.wallUs[name + "/process_cpu"];
    const std::vector<double>& other = collector.wallUs[name + "/main_thread_cpu"];
    wall.insert(wall.end(), other.begin(), other.end());
    c.wall = RepetitionCollector::median(wall);
    c.process = collector.cpu(name + "/process_cpu");
    c.mainThread = collector.cpu(name + "/main_thread_cpu");
    return c;
}

SceneFigures measureScene(const char* name, gles::GlesRenderer& renderer, bool quick,
                          int goalCalls) {
    eng::SceneManager& manager = eng::SceneManager::get();
    const long long imageBytesBefore = renderer.textures().uploadedBytes();
    const long long textBytesBefore = renderer.texts().uploadedBytes();
    manager.pauseApplication();  // the picture holds still while it is drawn again and again
    manager.mainLoop();
    renderer.draw(manager.drawList(), 480, 320);
    renderer.draw(manager.drawList(), 480, 320);  // uploads and text renders are done now
    const eng::DrawList list = manager.drawList();
    const gles::FrameStats stats = renderer.stats();
    const int least = list.textureRuns();
    int batches = 0;
    const bool batchesOk = batchesInOneRun(list, batches);
    SceneFigures f;
    f.drawCalls = stats.drawCalls;
    std::printf("   %s: %zu commands (%d quads, %d colour quads, %d texts)\n", name,
                list.commands.size(), stats.quads, stats.solidQuads, stats.texts);
    std::printf(
        "      draw calls %d from %d textures (%d with pictures, %d with texts, %d of"
        " untextured colour)",
        stats.drawCalls, stats.textures, stats.imageCalls, stats.textCalls, stats.colourCalls);
    if (goalCalls > 0)
        std::printf("   goal <= %d: %s\n", goalCalls, verdict(stats.drawCalls <= goalCalls));
    else
        std::printf("\n");
    std::printf("      runs of picture quads drawn from one texture, in draw order: %d\n", least);
    std::printf(
        "      %d sprite batches, each one run of one texture in draw order, so one call"
        "   goal: %s\n",
        batches, verdict(batchesOk));
    // What this scene uploaded (the renderer went on from the scene before), and whether any
    // texture alive now went up more than once.
    int mostUploads = 0;
    size_t live = 0;
    for (const eng::Texture* t : eng::TextureCache::get().pixelTextures()) {
        mostUploads = std::max(mostUploads, renderer.textures().uploadsOf(t));
        ++live;
    }
    std::printf(
        "      texture bytes uploaded for this scene: %lld of pictures and pages, %lld of texts;"
        " %zu live textures with pixels, uploaded at most %d time(s) each   goal no live texture"
        " uploaded twice: %s\n",
        renderer.textures().uploadedBytes() - imageBytesBefore,
        renderer.texts().uploadedBytes() - textBytesBefore, live, mostUploads,
        verdict(mostUploads <= 1));

    DirectLoop direct(renderer);
    std::printf(
        "      physical limit: the frame's %zu vertices from one texture in 1 call; %d pixels"
        " differ from the engine's picture\n",
        renderer.lastVertices().size(), differingPixels(renderer, list, direct));
    const std::string directName = std::string(name) + "/one_call_limit";
    const std::string engine = std::string(name) + "/engine";
    // Short rounds of each in turn, so that a busy machine slows both alike. Both end their frame
    // with glFinish, as presenting it would.
    const double minTime = quick ? 0.01 : 0.1;
    const int rounds = quick ? 1 : 15;
    registerBoth(directName, minTime, [&](benchmark::State& state) {
        for (auto _ : state) {
            direct.draw();
            glFinish();
        }
    });
    registerBoth(engine, minTime, [&](benchmark::State& state) {
        for (auto _ : state) {
            manager.mainLoop();
            renderer.draw(manager.drawList(), 480, 320);
            glFinish();
        }
    });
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
    f.direct = clocksOf(collector, directName);
    f.engine = clocksOf(collector, engine);
    const double visitUs = collector.cpu(visit);
    auto ratio = [](double a, double b) { return b > 0 ? a / b : 0; };
    const double wallRatio = ratio(f.engine.wall, f.direct.wall);
    const double processRatio = ratio(f.engine.process, f.direct.process);
    const double mainRatio = ratio(f.engine.mainThread, f.direct.mainThread);
    std::printf(
        "      per frame, engine (visit + draw list + buffer fill + GL calls + glFinish) against"
        " the one-call limit:\n");
    std::printf(
        "         wall time               %8.1f us  %8.1f us  ratio %.3f   goal <= 1.10: %s\n",
        f.engine.wall, f.direct.wall, wallRatio, verdict(wallRatio > 0 && wallRatio <= 1.10));
    std::printf(
        "         CPU, every thread       %8.1f us  %8.1f us  ratio %.3f   goal <= 1.10: %s\n",
        f.engine.process, f.direct.process, processRatio,
        verdict(processRatio > 0 && processRatio <= 1.10));
    std::printf("         CPU, main thread        %8.1f us  %8.1f us  ratio %.3f\n",
                f.engine.mainThread, f.direct.mainThread, mainRatio);
    std::printf(
        "      of the engine's frame, the paused mainLoop (visit into the draw list) alone: "
        "%.2f us of the main thread\n",
        visitUs);
    return f;
}

}  // namespace

int measureRendering(const BenchOptions& options) {
    int argc = 1;
    char arg0[] = "coffeeshop_bench";
    char* argv[] = {arg0, nullptr};
    benchmark::Initialize(&argc, argv);
    gles::EglContext context;
    std::string error;
    if (!context.create(480, 320, error)) {
        std::fprintf(stderr, "no GLES 2.0 context: %s\n", error.c_str());
        return 1;
    }
    std::printf(
        "3. Rendering (GLES 2.0 on %s into a 480 x 320 framebuffer, content scale 1; wall time,"
        " CPU time of every thread and of the main thread, medians of %s)\n",
        reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
        options.quick ? "1 round" : "15 alternating rounds of 0.1 s each");
    int status = 0;
    {
        BenchWorld world;
        gles::GlesRenderer renderer;
        // The title menu with its four buttons, the scene the browser build measures as well
        // (docs/web.md), so the two figures compare.
        nav::replace(nav::ScreenId::MainMenu);
        BenchWorld::frames(6 * 60);
        measureScene("title_menu", renderer, options.quick, 0);
        // When a busy moment is not reached, the frame drawn is whatever the level shows then.
        if (!reachBusyShop(world)) status = 1;
        measureScene("hard_shop_3_customers_smoke", renderer, options.quick, 4);
        if (!reachFullField(world)) status = 1;
        measureScene("minigame_4_cupcakes", renderer, options.quick, 3);
    }
    context.destroy();
    return status;
}

}  // namespace bench

#else

namespace bench {
int measureRendering(const BenchOptions&) {
    std::printf("3. Rendering: not measured (this build has no EGL for a GLES context)\n");
    return 0;
}
}  // namespace bench

#endif
