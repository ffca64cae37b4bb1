// The headless mode of the runner: launches the game without a window and plays a script on a
// fixed 1/60 s step, recording what the game asks of the audio engine and the host.
#pragma once

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "platform/headless/AudioRecorder.h"
#include "platform/text/FontMetrics.h"
#include "runner/Options.h"
#include "runner/Outcome.h"
#include "runner/ScriptCommand.h"

namespace app {
class Launch;
}
namespace autoplay {
class AutoplaySession;
}

namespace runner {

class HeadlessRunner {
  public:
    // Exit statuses (Outcome.h).
    static constexpr int kDone = kExitDone;
    static constexpr int kFailed = kExitFailed;
    static constexpr int kBadInput = kExitBadInput;

    explicit HeadlessRunner(Options options);
    ~HeadlessRunner();
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    // Runs the whole script and returns the exit status. Messages go to standard error; dumps to
    // "-" go to standard output.
    int run();

  private:
    static constexpr int kGoOn = -1;

    int runFile();
    int runStandardInput();
    // Finds the assets and makes the data directory; false (with a message) if it cannot.
    bool prepare();
    std::string findAssets() const;
    void launch();
    void shutDown();
    // Runs one command; kGoOn, or the exit status to stop with.
    int execute(const ScriptCommand& command);
    void runFrames(long count);
    // With --autoplay: the bot's play after the script (and without one).
    int finishAutoplay();
    int freeTouchId() const;
    void touch(CommandKind phase, int id, eng::Point design);
    // A touch down at the point, one frame, the touch up there, one frame.
    void tap(eng::Point design);
    int writeDump(const ScriptCommand& command);
    void fail(int line, const std::string& message) const;

    Options options_;
    std::string source_;  // the script's name in messages
    std::string assets_;
    std::string dataDir_;
    bool ownsDataDir_ = false;  // a temporary directory, removed at the end
    text::FontMetrics metrics_;
    headless::AudioRecorder audio_;
    std::unique_ptr<app::Launch> launch_;  // from the launch to the end of the run
    std::set<int> fingersDown_;            // ids of the touches begun by down and not yet ended
    // The bot, made on --autoplay or at the first autoplay command; it plays before every frame
    // while `botPlaying_`.
    std::unique_ptr<autoplay::AutoplaySession> bot_;
    bool botPlaying_ = false;
};

}  // namespace runner
