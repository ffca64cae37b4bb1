/*
 * Forks, redirects the child's streams through pipes and executes the program, then follows it in
 * one poll loop until its output ends, and reaps it last. That loop also checks the stop
 * conditions and the watched file, so stop requests take effect only with capture on. After a stop
 * it keeps reading until end of file, which lets the child write its last output without blocking
 * on a full pipe.
 */
#include "bench/ChildProcess.h"

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/FrameTimes.h"

namespace bench {
namespace {

// Works only until the process has exited: a zombie's status has no VmHWM line, and the result is
// then 0, as it is when the file cannot be opened.
long highWaterKb(pid_t pid) {
    const std::string path = "/proc/" + std::to_string(pid) + "/status";
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::strtol(line + 6, nullptr, 10);
    std::fclose(f);
    return kb;
}

}  // namespace

Environment windowWithoutDevices() {
    const char* asan = std::getenv("ASAN_OPTIONS");
    // The caller's options stay in front, as in "a=1:detect_leaks=0", so that the last setting
    // wins.
    std::string options = asan && *asan ? std::string(asan) + ":" : std::string();
    return {{"SDL_VIDEODRIVER", "offscreen"},
            {"SDL_AUDIODRIVER", "dummy"},
            {"ASAN_OPTIONS", options + "detect_leaks=0"}};
}

ChildResult ChildProcess::run(const std::vector<std::string>& argv, const Environment& env,
                              bool capture, StopWhen stop, const std::string& input) {
    ChildResult result;
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    int out[2] = {-1, -1}, in[2] = {-1, -1};
    if (capture && pipe(out) != 0) return result;
    if (stop.endInput && pipe(in) != 0) return result;
    // Text still buffered here would otherwise come out after the child's own on a shared standard
    // output.
    std::fflush(stdout);
    const auto start = FrameTimes::Clock::now();
    const pid_t pid = fork();
    if (pid < 0) return result;
    if (pid == 0) {
        for (const auto& [key, value] : env) setenv(key.c_str(), value.c_str(), 1);
        if (capture) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
        }
        if (stop.endInput) {
            dup2(in[0], STDIN_FILENO);
            close(in[0]);
            close(in[1]);
        }
        execv(args[0], args.data());
        std::perror(args[0]);
        // _exit skips the exit handlers and stream buffers copied from the parent.
        _exit(127);
    }
    if (stop.endInput) {
        close(in[0]);
        if (write(in[1], input.data(), input.size()) != ssize_t(input.size())) std::perror("write");
    }
    // Reads the peak while it still runs, then asks it to end.
    auto stopNow = [&] {
        result.peakKb = highWaterKb(pid);
        if (stop.endInput)
            close(in[1]);
        else
            kill(pid, SIGTERM);
    };
    if (capture) {
        // While the parent held this end open, read would never report end of file.
        close(out[1]);
        bool stopped = false;
        for (;;) {
            const bool timed = stop.seconds > 0 && !stopped;
            const double left = stop.seconds - secondsSince(start);
            if (timed && left <= 0) {
                stopNow();
                stopped = true;
                continue;
            }
            const bool watching = !stop.watchFile.empty() && result.fileAt < 0;
            if (watching && access(stop.watchFile.c_str(), F_OK) == 0)
                result.fileAt = secondsSince(start);
            pollfd p{out[0], POLLIN, 0};
            // Rounds up, so that 0.4 ms left waits 1 ms instead of spinning on a zero timeout.
            int wait = timed ? int(left * 1000) + 1 : -1;
            if (watching) wait = wait < 0 ? 1 : std::min(wait, 1);
            const int ready = poll(&p, 1, wait);
            if (ready == 0) continue;
            if (ready < 0 && errno == EINTR) continue;
            char buffer[4096];
            const ssize_t n = ready < 0 ? -1 : read(out[0], buffer, sizeof buffer);
            if (n <= 0) break;
            if (result.firstOutput < 0) result.firstOutput = secondsSince(start);
            result.output.append(buffer, size_t(n));
            const bool marked = stop.marker && result.output.find(stop.marker) != std::string::npos;
            // The stopped flag keeps stopNow to one call; a second would close the input
            // descriptor again.
            if ((stop.firstOutput || marked) && !stopped) {
                stopNow();
                stopped = true;
            }
        }
        close(out[0]);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return result;
    result.total = secondsSince(start);
    // Catches a file that appeared after the loop's last check, or with no capture; its time is
    // then the exit time.
    if (!stop.watchFile.empty() && result.fileAt < 0 && access(stop.watchFile.c_str(), F_OK) == 0)
        result.fileAt = result.total;
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    return result;
}

}  // namespace bench
