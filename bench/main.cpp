// coffeeshop_bench: the game's performance figures, all five measures in one run.
//   coffeeshop_bench [--quick] [--measure NAME]
// Without --measure every measure runs, each in a child process of its own.
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "bench/ChildProcess.h"
#include "bench/Measures.h"

namespace {

// A name accepted by --measure and the function it runs, whose result becomes the exit status of
// the process.
struct Measure {
    const char* name;
    int (*run)(const bench::BenchOptions&);
};

// The tables hold plain function pointers taking only the options, so this and the next three
// functions each fix the extra argument.
int preloadWithRecorder(const bench::BenchOptions& o) {
    return bench::preloadFrame(o, false);
}
int preloadWithMixer(const bench::BenchOptions& o) {
    return bench::preloadFrame(o, true);
}
int firstFrameAt1x(const bench::BenchOptions& o) {
    return bench::firstFrameAt(o, 1);
}
int firstFrameAt4x(const bench::BenchOptions& o) {
    return bench::firstFrameAt(o, 4);
}

// Without --measure these run in this order. The names in kParts are reached only through
// --measure, so a full run does not list them as measures of their own.
constexpr Measure kMeasures[] = {
    {"simulation", bench::measureSimulationSpeed},
    {"frame-cost", bench::measureFrameCost},
    {"rendering", bench::measureRendering},
    {"startup", bench::measureStartup},
    {"memory", bench::measureMemory},
};
// Parts that other measures run in child processes.
constexpr Measure kParts[] = {
    {"preload-recorder", preloadWithRecorder},
    {"preload-mixer", preloadWithMixer},
    {"texture-cache", bench::textureCacheFigures},
    {"first-frame-1x", firstFrameAt1x},
    {"first-frame-4x", firstFrameAt4x},
};

// Path for starting this program again as a child. The link gives the real file even when argv[0]
// is a bare name found through PATH; argv[0] is the fallback when the link cannot be read.
std::string selfPath(const char* argv0) {
    char path[PATH_MAX];
    // readlink writes no terminator, so one byte is held back for the one added below.
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return argv0;
    path[n] = '\0';
    return path;
}

}  // namespace

int main(int argc, char** argv) {
    // A child that ends before reading its script must not end the measuring process.
    std::signal(SIGPIPE, SIG_IGN);
    bench::BenchOptions options;
    options.self = selfPath(argv[0]);
    options.runner = COFFEESHOP_RUNNER;
    options.assets = COFFEESHOP_ASSETS_DIR;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0) {
            options.quick = true;
        } else if (std::strcmp(argv[i], "--measure") == 0 && i + 1 < argc) {
            only = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--quick] [--measure NAME]\n", argv[0]);
            return 2;
        }
    }
    // A named measure runs in this very process. The children started below take this branch,
    // which keeps them from starting children for the whole list again.
    if (!only.empty()) {
        for (const Measure& m : kMeasures)
            if (only == m.name) return m.run(options);
        for (const Measure& m : kParts)
            if (only == m.name) return m.run(options);
        std::fprintf(stderr, "coffeeshop_bench: unknown measure '%s'\n", only.c_str());
        return 2;
    }

    std::printf("coffeeshop benchmarks%s\n\n", options.quick ? " (quick: tiny amounts)" : "");
    int failures = 0;
    for (const Measure& m : kMeasures) {
        std::vector<std::string> args = {options.self, "--measure", m.name};
        if (options.quick) args.push_back("--quick");
        const bench::ChildResult r = bench::ChildProcess::run(args, {}, false);
        // A failed measure is counted and the remaining ones still run; any number of failures
        // gives exit status 1.
        if (r.status != 0) {
            std::printf("   (measure %s failed, status %d)\n", m.name, r.status);
            ++failures;
        }
        std::printf("\n");
    }
    return failures ? 1 : 0;
}
