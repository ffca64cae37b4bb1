// coffeeshop: runs the game in a desktop window, or without one from a script (--headless).
//
// The program comes as two executables built from this file. `coffeeshop` itself links no window
// library (SDL2, its image, font and sound libraries, FFmpeg), so that headless runs, --help and
// --version do not pay for loading them; asked for a window, it hands its whole command line over
// to `coffeeshop-window` beside it (same process, same standard streams, same exit status). The
// window program runs everything itself.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "runner/AssetFolder.h"
#include "runner/CommandLine.h"
#include "runner/HeadlessRunner.h"
#include "runner/Options.h"
#ifdef COFFEESHOP_WINDOW_PROGRAM
#include "runner/Window.h"
#endif

namespace {

#ifndef COFFEESHOP_WINDOW_PROGRAM
// The window program beside this executable, or "" when it was not built.
std::string windowProgram() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    std::filesystem::path sibling = self.parent_path() / "coffeeshop-window";
    return ::access(sibling.c_str(), X_OK) == 0 ? sibling.string() : std::string();
}
#endif

bool windowAvailable() {
#ifdef COFFEESHOP_WINDOW_PROGRAM
    return true;
#else
    return !windowProgram().empty();
#endif
}

}  // namespace

int main(int argc, char** argv) {
    runner::Options options;
    std::string error;
    switch (runner::CommandLine::parse(argc, argv, options, error)) {
        case runner::CommandLine::Result::Help:
            std::fputs(runner::CommandLine::usage(argv[0]).c_str(), stdout);
            std::fputs("\n", stdout);
            std::fputs(windowAvailable() ? "window mode: available\n"
                                         : "window mode: not built (SDL2 was not found)\n",
                       stdout);
            {
                std::string assets = runner::findAssetFolder("");
                std::printf("assets: %s\n", assets.empty() ? "not found" : assets.c_str());
                const std::string scaled = runner::findScaledImageFolder(assets);
                std::error_code ec;
                const bool withAssets =
                    !assets.empty() && (std::filesystem::is_directory(assets + "/images@2x", ec) ||
                                        std::filesystem::is_directory(assets + "/images@4x", ec));
                std::printf("pictures at 2x and 4x: %s\n",
                            !scaled.empty() ? scaled.c_str()
                            : withAssets    ? "in the assets"
                                            : "none (the 1x pictures are drawn larger)");
            }
            return 0;
        case runner::CommandLine::Result::Version:
            std::printf("%s\n", runner::CommandLine::version().c_str());
            return 0;
        case runner::CommandLine::Result::Error:
            std::fprintf(stderr, "coffeeshop: %s\n(%s --help lists the options)\n", error.c_str(),
                         argv[0]);
            return runner::HeadlessRunner::kBadInput;
        case runner::CommandLine::Result::Run:
            break;
    }
    if (options.headless) {
        runner::HeadlessRunner headless(options);
        return headless.run();
    }
#ifdef COFFEESHOP_WINDOW_PROGRAM
    return runWindowed(options);
#else
    const std::string window = windowProgram();
    if (window.empty()) {
        std::fprintf(stderr,
                     "coffeeshop: this build has no window (SDL2 was not found when it was built); "
                     "run it with --headless --script FILE\n");
        return runner::HeadlessRunner::kBadInput;
    }
    std::fflush(stdout);
    ::execv(window.c_str(), argv);
    std::fprintf(stderr, "coffeeshop: cannot start %s: %s\n", window.c_str(), std::strerror(errno));
    return 1;
#endif
}
