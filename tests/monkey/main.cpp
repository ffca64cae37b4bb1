// coffeeshop_monkey: seeded random taps, drags, multi-touch, app switches and frame gaps across
// every screen of both games, with the invariants checked after every frame.
//
//   coffeeshop_monkey [--events N] [--seed S] [--session-events M] [--jobs J] [--session K]
//                     [--out-dir DIR] [--assets DIR] [--inject-failure-at E]
//   coffeeshop_monkey --late-pause shop-goal|shop-clock|mini-won|mini-lost|all [--seed S] ...
//   coffeeshop_monkey --replay FILE --seed N [--out-dir DIR]
//
// The run is cut into sessions of M events (default 20000); each session is a fresh process that
// launches the game the way the runner does, so a failure replays from a script of one session
// only: `coffeeshop --headless --script FILE --seed N` with the session's seed. Sessions run J at
// a time. --session K runs only session K of the seed (to reproduce one). --inject-failure-at E
// fails on purpose after event E, to check that the replay arrives at the same state.
//
// --late-pause plays a level to one of its four endings (or all four, each in its own process)
// and releases a tap on the pause button in the frame between the end and the next screen; the
// script of each lands in DIR as late-pause-ENDING.script. --replay plays a runner script of
// touches, frames and app switches (a monkey's script, say) with the invariants checked after
// every frame; N is the seed the script's header names.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/Navigation.h"
#include "tests/monkey/MonkeySession.h"

namespace {

struct RunOptions {
    long events = 200000;
    long seed = 1;
    long sessionEvents = 20000;
    int jobs = 1;
    std::optional<long> onlySession;
    std::string outDir = ".";
    std::string assets;
    long injectFailureAt = -1;
    std::vector<monkey::LevelEnding> latePauses;
    std::string replay;
    bool seedGiven = false;
    // Fail a run that never brought some screen on stage.
    bool expectEveryScreen = false;
};

bool toLong(const char* text, long& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtol(text, &end, 10);
    return errno == 0 && end != text && *end == '\0';
}

int usage(const char* message) {
    std::fprintf(stderr,
                 "coffeeshop_monkey: %s\n"
                 "usage: coffeeshop_monkey [--events N] [--seed S] [--session-events M] [--jobs J]"
                 " [--session K] [--out-dir DIR] [--assets DIR] [--inject-failure-at E]"
                 " [--expect-every-screen 1]\n"
                 "       coffeeshop_monkey --late-pause shop-goal|shop-clock|mini-won|mini-lost|all"
                 " [--seed S] [--jobs J] [--out-dir DIR]\n"
                 "       coffeeshop_monkey --replay FILE --seed N [--out-dir DIR]\n",
                 message);
    return 2;
}

struct Child {
    pid_t pid;
    int pipe;
    long session;
};

// A child's result: "events frames" then "screen frames" lines.
void readResult(int fd, long& events, long& frames, std::map<std::string, long>& screens) {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, size_t(n));
    ::close(fd);
    size_t start = 0;
    bool first = true;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        size_t space = line.rfind(' ');
        if (space == std::string::npos) continue;
        if (first) {
            events += std::atol(line.substr(0, space).c_str());
            frames += std::atol(line.substr(space + 1).c_str());
            first = false;
        } else {
            screens[line.substr(0, space)] += std::atol(line.substr(space + 1).c_str());
        }
    }
}

void writeResult(int fd, const monkey::SessionResult& result) {
    std::string text = std::to_string(result.events) + " " + std::to_string(result.frames) + "\n";
    for (const auto& [screen, frames] : result.framesOnScreen)
        text +=
            (screen.empty() ? std::string("(none)") : screen) + " " + std::to_string(frames) + "\n";
    ssize_t ignored = ::write(fd, text.data(), text.size());
    (void)ignored;
    ::close(fd);
}

monkey::SessionConfig baseConfig(const RunOptions& o) {
    monkey::SessionConfig config;
    config.seed = o.seed;
    config.assets = o.assets;
    config.outDir = o.outDir;
    return config;
}

// Job k: session k of the run, or the k-th late pause.
[[noreturn]] void runChild(const RunOptions& o, long job, int fd) {
    monkey::SessionConfig config = baseConfig(o);
    monkey::SessionResult result;
    if (!o.latePauses.empty()) {
        const monkey::LevelEnding ending = o.latePauses[size_t(job)];
        config.index = job;
        config.scriptName = std::string("late-pause-") + monkey::endingName(ending);
        monkey::MonkeySession monkeySession(config);
        result = monkeySession.latePause(ending);
    } else {
        config.index = job;
        config.firstEvent = job * o.sessionEvents;
        config.events = std::min(o.sessionEvents, o.events - config.firstEvent);
        if (o.injectFailureAt >= config.firstEvent &&
            o.injectFailureAt < config.firstEvent + config.events)
            config.injectFailureAt = o.injectFailureAt - config.firstEvent;
        monkey::MonkeySession monkeySession(config);
        result = monkeySession.run();
    }
    writeResult(fd, result);
    std::fflush(nullptr);
    ::_exit(result.status);
}

int replay(const RunOptions& o) {
    if (!o.seedGiven) return usage("--replay needs the --seed its script was made with");
    monkey::SessionConfig config = baseConfig(o);
    config.gameSeed = o.seed;
    config.scriptName = "replay-" + std::filesystem::path(o.replay).stem().string();
    monkey::SessionResult result;
    {
        monkey::MonkeySession monkeySession(config);
        result = monkeySession.replay(o.replay);
    }
    std::printf("monkey: replay of %s: %ld frames, %s\n", o.replay.c_str(), result.frames,
                result.status ? "FAILED" : "every invariant held");
    return result.status;
}

}  // namespace

int main(int argc, char** argv) {
    RunOptions o;
#ifdef COFFEESHOP_ASSETS_DIR
    o.assets = COFFEESHOP_ASSETS_DIR;
#endif
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (i + 1 >= argc) return usage(("missing value after " + arg).c_str());
        const char* value = argv[++i];
        long number = 0;
        if (arg == "--out-dir") {
            o.outDir = value;
        } else if (arg == "--replay") {
            o.replay = value;
        } else if (arg == "--late-pause") {
            monkey::LevelEnding ending;
            if (std::string(value) == "all")
                o.latePauses = {monkey::LevelEnding::ShopGoal, monkey::LevelEnding::ShopClock,
                                monkey::LevelEnding::MiniWon, monkey::LevelEnding::MiniLost};
            else if (monkey::endingFromName(value, ending))
                o.latePauses.push_back(ending);
            else
                return usage(
                    "--late-pause takes shop-goal, shop-clock, mini-won, mini-lost or all");
        } else if (arg == "--assets") {
            o.assets = value;
        } else if (!toLong(value, number)) {
            return usage((arg + " needs a whole number").c_str());
        } else if (arg == "--events" && number > 0) {
            o.events = number;
        } else if (arg == "--seed") {
            o.seed = number;
            o.seedGiven = true;
        } else if (arg == "--session-events" && number > 0) {
            o.sessionEvents = number;
        } else if (arg == "--jobs" && number > 0) {
            o.jobs = int(number);
        } else if (arg == "--expect-every-screen" && (number == 0 || number == 1)) {
            o.expectEveryScreen = number == 1;
        } else if (arg == "--session" && number >= 0) {
            o.onlySession = number;
        } else if (arg == "--inject-failure-at" && number >= 0) {
            o.injectFailureAt = number;
        } else {
            return usage(("bad option or value: " + arg + " " + value).c_str());
        }
    }
    if (!o.replay.empty()) return replay(o);
    const long sessions = o.latePauses.empty() ? (o.events + o.sessionEvents - 1) / o.sessionEvents
                                               : long(o.latePauses.size());
    std::vector<long> todo;
    for (long s = 0; s < sessions; ++s)
        if (!o.onlySession || *o.onlySession == s) todo.push_back(s);
    if (todo.empty()) return usage("that session is not part of the run");

    const auto started = std::chrono::steady_clock::now();
    std::vector<Child> running;
    std::map<std::string, long> screens;
    long events = 0, frames = 0;
    int failures = 0;
    size_t next = 0;
    while (next < todo.size() || !running.empty()) {
        while ((failures == 0 || !o.latePauses.empty()) && next < todo.size() &&
               int(running.size()) < o.jobs) {
            int fds[2];
            if (::pipe(fds) != 0) {
                std::perror("coffeeshop_monkey: pipe");
                return 2;
            }
            std::fflush(nullptr);
            pid_t pid = ::fork();
            if (pid < 0) {
                std::perror("coffeeshop_monkey: fork");
                return 2;
            }
            if (pid == 0) {
                ::close(fds[0]);
                runChild(o, todo[next], fds[1]);
            }
            ::close(fds[1]);
            running.push_back({pid, fds[0], todo[next]});
            ++next;
        }
        if (running.empty()) break;
        int status = 0;
        pid_t done = ::wait(&status);
        if (done < 0) break;
        for (size_t i = 0; i < running.size(); ++i) {
            if (running[i].pid != done) continue;
            readResult(running[i].pipe, events, frames, screens);
            const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            if (!ok) {
                ++failures;
                if (WIFSIGNALED(status))
                    std::fprintf(stderr, "monkey: session %ld of --seed %ld died of signal %d\n",
                                 running[i].session, o.seed, WTERMSIG(status));
                else if (WEXITSTATUS(status) != 1)
                    std::fprintf(stderr, "monkey: session %ld of --seed %ld ended with status %d\n",
                                 running[i].session, o.seed, WEXITSTATUS(status));
            }
            running.erase(running.begin() + long(i));
            break;
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!o.latePauses.empty())
        std::printf(
            "monkey: --seed %ld: the late pause tap at %zu level ending(s), %ld frames, "
            "%.1f s (%d job(s))\n",
            o.seed, todo.size(), frames, seconds, o.jobs);
    else
        std::printf(
            "monkey: --seed %ld: %ld events, %ld frames in %zu session(s) of up to %ld events, "
            "%.1f s, %.0f events/s (%d job(s))\n",
            o.seed, events, frames, todo.size(), o.sessionEvents, seconds,
            seconds > 0 ? double(events) / seconds : 0.0, o.jobs);
    std::printf("monkey: frames on each screen:");
    for (const auto& [screen, count] : screens) std::printf(" %s %ld", screen.c_str(), count);
    std::printf("\n");
    if (o.expectEveryScreen) {
        // Every screen the router knows, so that a new one is looked for without a list here.
        std::string missing;
        for (int id = 0; id < nav::kScreenCount; ++id) {
            const char* screen = nav::screenClassOf(static_cast<nav::ScreenId>(id));
            if (screen && !screens.count(screen))
                missing += std::string(missing.empty() ? "" : ", ") + screen;
        }
        if (missing.empty()) {
            std::printf("monkey: every screen was on stage (%d screens)\n", nav::kScreenCount);
        } else {
            std::printf("monkey: never on stage: %s\n", missing.c_str());
            ++failures;
        }
    }
    std::printf("monkey: %s\n", failures ? "FAILED" : "every invariant held");
    return failures ? 1 : 0;
}
