// The five measures. Each runs in a process of its own (so that memory peaks and the engine's
// singletons do not mix), prints its figures and returns 0, or 1 when it could not measure.
#pragma once

#include <string>

namespace bench {

struct BenchOptions {
    bool quick = false;  // a tiny amount of each, to see that every measure still runs
    std::string self;    // this executable, to run measures in child processes
    std::string runner;  // the coffeeshop executable
    std::string assets;  // the asset root
};

inline const char* verdict(bool met) {
    return met ? "met" : "MISSED";
}

int measureSimulationSpeed(const BenchOptions& options);
int measureFrameCost(const BenchOptions& options);
int measureRendering(const BenchOptions& options);
int measureStartup(const BenchOptions& options);
int measureMemory(const BenchOptions& options);

// Child-process parts of the start-up and memory measures.
int preloadFrame(const BenchOptions& options, bool sdlMixer);
int textureCacheFigures(const BenchOptions& options);
// Process start to the first frame drawn on a surface of four pixels per point.
int firstFrameAt(const BenchOptions& options, int contentScale);

}  // namespace bench
