// 3. Rendering: draw calls and texture switches of the busiest frames, texture bytes uploaded, and
// the renderer's CPU time per frame in a GLES 2.0 context (EGL on Mesa's software rasteriser,
// 480 x 320) against a hand-written GLES 2.0 loop drawing the very same quads with one call per
// run, in the same context.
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

// The baseline: a program of its own and the frame's quads, worked out once, sent each frame with
// one buffer upload and one glDrawArrays per run, nothing else.
class DirectLoop {
  public:
    DirectLoop(const gles::GlesRenderer& renderer)
        : vertices_(renderer.lastVertices()), batches_(renderer.lastBatches()) {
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
        for (const Batch& b : batches_) {
            glUniform1f(k, b.texture ? 1.0f : 0.0f);
            if (b.texture) glBindTexture(GL_TEXTURE_2D, b.texture);
            glDrawArrays(GL_TRIANGLES, b.first, b.count);
        }
    }
    size_t calls() const { return batches_.size(); }

  private:
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    GLuint program_ = 0, buffer_ = 0;
    float transform_[4] = {};
};

// Pixels differing between the engine's picture and the direct baseline's: 0 when the baseline
// is a fair one (the same picture from the same quads).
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

SceneFigures measureScene(const char* name, gles::GlesRenderer& renderer, bool quick) {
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
    std::printf("   %s: %zu commands (%d quads, %d colour quads, %d texts)\n", name,
                list.commands.size(), stats.quads, stats.solidQuads, stats.texts);
    std::printf(
        "      draw calls %d: %d of images, %d of texts, %d of colour; image calls against the"
        " texture runs in draw order %d   goal equal: %s\n",
        stats.drawCalls, stats.imageCalls, stats.textCalls, stats.colourCalls, least,
        verdict(stats.imageCalls == least));
    std::printf(
        "      %d sprite batches, each one run of one texture in draw order, so one call"
        "   goal: %s\n",
        batches, verdict(batchesOk));
    // What this scene uploaded (the renderer went on from the scene before), and whether any
    // texture alive now went up more than once.
    int mostUploads = 0;
    size_t live = 0;
    for (const eng::Texture* t : eng::TextureCache::get().liveTextures()) {
        mostUploads = std::max(mostUploads, renderer.textures().uploadsOf(t));
        ++live;
    }
    std::printf(
        "      texture bytes uploaded for this scene: %lld of images, %lld of texts; %zu live"
        " textures, uploaded at most %d time(s) each   goal no live texture uploaded twice: %s\n",
        renderer.textures().uploadedBytes() - imageBytesBefore,
        renderer.texts().uploadedBytes() - textBytesBefore, live, mostUploads,
        verdict(mostUploads <= 1));

    DirectLoop direct(renderer);
    std::printf("      direct baseline: %zu calls, %d pixels differ from the engine's picture\n",
                direct.calls(), differingPixels(renderer, list, direct));
    const std::string directName = std::string(name) + "/direct_gles";
    const std::string engine = std::string(name) + "/engine";
    // Short rounds of each in turn, so that a busy machine slows both alike. Both end their frame
    // with glFinish, as presenting it would.
    const double minTime = quick ? 0.01 : 0.2;
    const int rounds = quick ? 1 : 15;
    benchmark::RegisterBenchmark(directName.c_str(),
                                 [&](benchmark::State& state) {
                                     for (auto _ : state) {
                                         direct.draw();
                                         glFinish();
                                     }
                                 })
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(minTime);
    benchmark::RegisterBenchmark(engine.c_str(),
                                 [&](benchmark::State& state) {
                                     for (auto _ : state) {
                                         manager.mainLoop();
                                         renderer.draw(manager.drawList(), 480, 320);
                                         glFinish();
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
    f.directUs = collector.median(directName);
    f.engineUs = collector.median(engine);
    const double visitUs = collector.median(visit);
    std::printf(
        "      CPU per frame: engine (visit + draw list + buffer fill + GL calls) %.1f us,"
        " direct GLES loop %.1f us: ratio %.3f   goal <= 1.10: %s\n",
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
    gles::EglContext context;
    std::string error;
    if (!context.create(480, 320, error)) {
        std::fprintf(stderr, "no GLES 2.0 context: %s\n", error.c_str());
        return 1;
    }
    std::printf(
        "3. Rendering (GLES 2.0 on %s into a 480 x 320 framebuffer; CPU time of every thread,"
        " median of %s)\n",
        reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
        options.quick ? "1 round" : "15 alternating rounds of 0.2 s each");
    int status = 0;
    {
        BenchWorld world;
        gles::GlesRenderer renderer;
        // The title menu with its four buttons, the scene the browser build measures as well
        // (docs/web.md), so the two figures compare.
        nav::replace(nav::ScreenId::MainMenu);
        BenchWorld::frames(6 * 60);
        measureScene("title_menu", renderer, options.quick);
        // When a busy moment is not reached, the frame drawn is whatever the level shows then.
        if (!reachBusyShop(world)) status = 1;
        measureScene("hard_shop_3_customers_smoke", renderer, options.quick);
        if (!reachFullField(world)) status = 1;
        measureScene("minigame_4_cupcakes", renderer, options.quick);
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
