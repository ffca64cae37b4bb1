/*
 * Wraps the autoplay driver for a named game: the name becomes bot options, the touch sink is
 * chosen, and results are turned into text.
 */
#include "autoplay/AutoplaySession.h"

namespace autoplay {

// Any name other than "minigame" takes the shop route, and only "hard" adds hard runs.
BotOptions AutoplaySession::optionsFor(const std::string& game, int thinkFrames) {
    BotOptions options;
    options.thinkFrames = thinkFrames;
    options.route = game == "minigame" ? Route::MiniGame : Route::Shop;
    options.hardRuns = game == "hard";
    return options;
}

AutoplaySession::AutoplaySession(const std::string& game, int thinkFrames, std::FILE* out,
                                 TouchSink* sink)
    : autoplay_(sink ? *sink : sink_, optionsFor(game, thinkFrames)) {
    // The lambda keeps the raw pointer, so the stream must stay open while frames are played.
    if (out)
        autoplay_.setReporter([out](const std::string& line) {
            std::fprintf(out, "%s\n", line.c_str());
            // Flushed so that each line shows at once, even through a pipe.
            std::fflush(out);
        });
}

std::string AutoplaySession::summary() const {
    const Autoplay::Progress& p = autoplay_.progress();
    char line[200];
    // The fixed text is 96 characters and six 32-bit ints add at most 66, so 200 is enough.
    std::snprintf(line, sizeof line,
                  "autoplay: %d shop levels passed (best level %d, score %d), %d lost; %d "
                  "mini-game levels passed, %d runs lost",
                  p.levelsPassed, p.bestLevel, p.bestScore, p.levelsLost, p.miniLevelsPassed,
                  p.miniRunsLost);
    return line;
}

}  // namespace autoplay
