/*
 * Turns the program's arguments into an Options value in one pass from left to right, then checks
 * the combinations that depend on several options at once. Values are read as text, converted by
 * strict helpers and stored after their range check. The first problem ends the parse with a
 * message in `error`, and by then `options` may already hold the settings read before it. When an
 * option is repeated, the last one wins.
 */
#include "runner/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "runner/HelpText.h"
#include "runner/Product.h"
#include "runner/Quote.h"

namespace runner {
namespace {

// Accepts the text only if strtol used all of it without overflow: "12" passes, while "12x", ""
// and a number too big for long fail. Base 10 makes "010" ten, not eight. `out` is written even on
// failure, so callers convert into a local first.
bool toLong(const std::string& text, long& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtol(text.c_str(), &end, 10);
    return !text.empty() && end == text.c_str() + text.size() && errno == 0;
}

// Works like toLong, with one more test: strtod also reads "inf" and "nan" without setting errno,
// and isfinite turns those away.
bool toDouble(const std::string& text, double& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && errno == 0 && std::isfinite(out);
}

}  // namespace

std::string CommandLine::usage(const char* program) {
    // argv[0] can be null or empty, so both are tested before the name is used.
    return HelpText::plain(program && *program ? program : "coffeeshop");
}

std::string CommandLine::version() {
    return std::string("coffeeshop ") + product::kVersion;
}

CommandLine::Result CommandLine::parse(int argc, const char* const* argv, Options& options,
                                       std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // The value of an option that takes one: the next word.
        auto next = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = "option " + quotedExcerpt(arg) + " needs a value";
                return false;
            }
            // Moves the loop's own index on, so the value is not read again as an option. The next
            // word is taken whatever it looks like, which lets "-" through for --script.
            out = argv[++i];
            return true;
        };
        std::string value;
        // Help and version end the parse at once: later arguments are not looked at, but a mistake
        // before them is still reported.
        if (arg == "--help" || arg == "-h") return Result::Help;
        if (arg == "--version") return Result::Version;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--autoplay-game") {
            if (!next(options.autoplayGame)) return Result::Error;
            if (options.autoplayGame != "shop" && options.autoplayGame != "hard" &&
                options.autoplayGame != "minigame") {
                error = "--autoplay-game needs shop, hard or minigame, got " +
                        quotedExcerpt(options.autoplayGame);
                return Result::Error;
            }
            // Naming a game or a duration switches autoplay on by itself, so --autoplay need not
            // be given too.
            options.autoplay = true;
        } else if (arg == "--autoplay-seconds") {
            if (!next(value)) return Result::Error;
            double seconds = 0;
            // The upper limit keeps the frame count of a headless run small: 3.2e7 seconds at 60
            // frames each is 1.92e9 frames, which still fits a 32-bit signed integer.
            if (!toDouble(value, seconds) || seconds < 0 || seconds > 3.2e7) {
                error = "--autoplay-seconds needs a number of seconds, got " + quotedExcerpt(value);
                return Result::Error;
            }
            options.autoplaySeconds = seconds;
            options.autoplay = true;
        } else if (arg == "--mute") {
            options.mute = true;
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--script") {
            if (!next(options.script)) return Result::Error;
        } else if (arg == "--data-dir") {
            if (!next(options.dataDir)) return Result::Error;
        } else if (arg == "--assets") {
            if (!next(options.assetsDir)) return Result::Error;
        } else if (arg == "--record") {
            if (!next(options.record)) return Result::Error;
        } else if (arg == "--screenshot") {
            if (!next(options.screenshot)) return Result::Error;
        } else if (arg == "--seed") {
            if (!next(value)) return Result::Error;
            long seed = 0;
            if (!toLong(value, seed)) {
                error = "--seed needs a whole number, got " + quotedExcerpt(value);
                return Result::Error;
            }
            options.seed = seed;
        } else if (arg == "--scale") {
            if (!next(value)) return Result::Error;
            long scale = 0;
            if (!toLong(value, scale) || scale < 1 || scale > 8) {
                error = "--scale needs a whole number from 1 to 8, got " + quotedExcerpt(value);
                return Result::Error;
            }
            // The range check above comes first, so the narrowing to int loses nothing.
            options.scale = int(scale);
        } else if (arg == "--content-scale") {
            if (!next(value)) return Result::Error;
            long scale = 0;
            if (!toLong(value, scale) || (scale != 1 && scale != 2 && scale != 4)) {
                error = "--content-scale needs 1, 2 or 4, got '" + value + "'";
                return Result::Error;
            }
            options.contentScale = int(scale);
        } else if (arg == "--screenshot-at") {
            if (!next(value)) return Result::Error;
            double at = 0;
            if (!toDouble(value, at) || at < 0) {
                error = "--screenshot-at needs a number of seconds, got " + quotedExcerpt(value);
                return Result::Error;
            }
            options.screenshotAt = at;
        } else {
            error = "unknown option " + quotedExcerpt(arg);
            return Result::Error;
        }
    }
    // Checked after the loop so that the order of the options does not matter: "--record x
    // --headless" fails just like "--headless --record x".
    if (options.headless) {
        // A headless run draws nothing: these would be silently ignored.
        for (const auto& [given, name] :
             {std::pair{!options.screenshot.empty(), "--screenshot"},
              std::pair{options.screenshotAt.has_value(), "--screenshot-at"},
              std::pair{!options.record.empty(), "--record"}}) {
            if (given) {
                error = std::string(name) + " works only in the window, not with --headless";
                return Result::Error;
            }
        }
    }
    // Without a script or the bot, a headless run would have nothing to play.
    if (options.headless && options.script.empty() && !options.autoplay) {
        error = "--headless needs --script FILE (or --script - for standard input) or --autoplay";
        return Result::Error;
    }
    return Result::Run;
}

}  // namespace runner
