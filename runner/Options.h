// Command-line options of the coffeeshop runner, shared by the headless and the window modes.
#pragma once

#include <optional>
#include <string>

namespace runner {

struct Options {
    bool headless = false;
    std::string script;                  // --script FILE ("-" = standard input)
    std::string dataDir;                 // --data-dir DIR (settings file lives here)
    std::string assetsDir;               // --assets DIR
    std::optional<long> seed;            // --seed N: srand48(N) before launch (tests only)
    bool autoplay = false;               // --autoplay
    bool mute = false;                   // --mute
    int scale = 2;                       // --scale N (window size = 480N x 320N)
    int contentScale = 0;                // --content-scale 1|2|4 (0: picked from the surface)
    bool fullscreen = false;             // --fullscreen
    std::string record;                  // --record FILE
    std::string screenshot;              // --screenshot FILE
    std::optional<double> screenshotAt;  // --screenshot-at SECONDS (game time)

    // --autoplay-game shop|hard|minigame and --autoplay-seconds N (both imply --autoplay).
    std::string autoplayGame = "shop";
    std::optional<double> autoplaySeconds;
};

}  // namespace runner
