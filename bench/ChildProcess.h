// Runs a program in a child process and reports what the measures need of it: when its first
// output arrived, its output, its exit status and its peak resident memory.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace bench {

struct ChildResult {
    int status = -1;          // exit status, or -1 when it did not exit normally
    double firstOutput = -1;  // seconds from just before the start to its first output byte
    double total = 0;         // seconds until it exited
    double fileAt = -1;       // seconds until StopWhen::watchFile existed (-1: it never did)
    long peakKb = 0;          // peak resident memory (the kernel's high-water mark, VmHWM)
    std::string output;       // its standard output (when captured)
};

// When to ask a program that would go on (the window, which the player closes) to end: it gets
// SIGTERM, which SDL turns into the window's close; or, for a runner reading its script from
// standard input, the end of that input.
struct StopWhen {
    bool firstOutput = false;      // as soon as it has written something
    const char* marker = nullptr;  // as soon as its output holds this
    double seconds = 0;            // after this long (0: never)
    bool endInput = false;         // stop by closing its standard input instead of SIGTERM
    // Not a reason to stop: the time this file first exists is noted (checked every millisecond
    // while its output is read).
    std::string watchFile;
};

using Environment = std::vector<std::pair<std::string, std::string>>;

// The window with no display and no sound card: SDL's offscreen video and dummy audio drivers (it
// draws through Mesa's software GLES). SDL and Mesa keep allocations of their own until exit,
// which a sanitizer build would report as leaks of the program: leak checking is off for it.
Environment windowWithoutDevices();

class ChildProcess {
  public:
    // Runs argv[0] with the arguments, the environment plus `env`, and waits for it to exit. With
    // `capture` its standard output is read through a pipe (and timed), else it is shared.
    static ChildResult run(const std::vector<std::string>& argv, const Environment& env,
                           bool capture, StopWhen stop = {}, const std::string& input = "");
};

}  // namespace bench
