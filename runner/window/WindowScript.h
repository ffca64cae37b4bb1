// A runner script played in the window (for screenshots and for watching a session), with the
// same meaning as in a headless run: the same frames, the same touches with the same ids, the same
// snapshots. What it does to the game is recorded like player input, so `--record` of a scripted
// window run replays headless to the same state.
#pragma once

#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "runner/ScriptCommand.h"

namespace window {

class WindowSession;

class WindowScript {
  public:
    static constexpr int kGoOn = -1;

    // Reads and checks the whole file before anything runs; false after printing
    // "FILE:LINE: message" (or why the file cannot be read) on standard error.
    bool load(const std::string& path);
    // Runs every command; returns 0 when done, 1 when an expectation or a dump failed. Stops early
    // when the session is asked to quit.
    int play(WindowSession& session);

  private:
    int execute(WindowSession& session, const runner::ScriptCommand& c);
    void frames(WindowSession& session, long count);
    int freeTouchId() const;
    // A touch down at the point, one frame, the touch up there, one frame.
    void tap(WindowSession& session, eng::Point design);
    void fail(int line, const std::string& message) const;

    std::string source_;
    std::vector<runner::ScriptCommand> commands_;
    std::vector<int> fingersDown_;
};

}  // namespace window
