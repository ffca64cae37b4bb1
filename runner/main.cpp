// coffeeshop: runs the game in a desktop window, or without one from a script (--headless).
#include <cstdio>
#include <string>

#include "runner/AssetFolder.h"
#include "runner/CommandLine.h"
#include "runner/HeadlessRunner.h"
#include "runner/Options.h"
#ifdef COFFEESHOP_HAS_WINDOW
#include "runner/Window.h"
#endif

int main(int argc, char** argv) {
    runner::Options options;
    std::string error;
    switch (runner::CommandLine::parse(argc, argv, options, error)) {
        case runner::CommandLine::Result::Help:
            std::fputs(runner::CommandLine::usage(argv[0]).c_str(), stdout);
            std::fputs("\n", stdout);
#ifdef COFFEESHOP_HAS_WINDOW
            std::fputs("window mode: available\n", stdout);
#else
            std::fputs("window mode: not built (SDL2 was not found)\n", stdout);
#endif
            {
                std::string assets = runner::findAssetFolder("");
                std::printf("assets: %s\n", assets.empty() ? "not found" : assets.c_str());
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
#ifdef COFFEESHOP_HAS_WINDOW
    return runWindowed(options);
#else
    std::fprintf(stderr,
                 "coffeeshop: this build has no window (SDL2 was not found when it was built); "
                 "run it with --headless --script FILE\n");
    return runner::HeadlessRunner::kBadInput;
#endif
}
