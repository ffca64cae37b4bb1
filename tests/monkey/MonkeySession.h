// One monkey session: the game launched the way the runner launches it (a fresh process, a fresh
// data directory, the headless metrics and audio, through app::Launch), then a
// stream of seeded random events through the host's native entries, with the invariants checked
// after every frame. Everything sent is recorded as a runner script for the replay.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "app/Launch.h"
#include "autoplay/Autoplay.h"
#include "autoplay/TouchSink.h"
#include "engine/Geometry.h"
#include "platform/headless/AudioRecorder.h"
#include "platform/text/FontMetrics.h"
#include "tests/monkey/MonkeyRandom.h"
#include "tests/monkey/ScriptRecorder.h"
#include "tests/monkey/StuckChecks.h"

namespace monkey {

struct SessionConfig {
    long seed = 1;              // the run's seed
    long index = 0;             // which session of the run
    long events = 20000;        // events in this session
    long firstEvent = 0;        // number of the session's first event within the whole run
    std::string assets;         // asset root
    std::string outDir;         // where a failing session writes its script
    long injectFailureAt = -1;  // for checking the replay: fail on purpose after this event
    // The game's lrand48 seed as given (a replay), instead of the one drawn for the session.
    std::optional<long> gameSeed;
    // The script's file name without ".script" (default "monkey-seed<S>-session<K>").
    std::string scriptName;
};

// The four ways a level ends, for the late pause tap.
enum class LevelEnding { ShopGoal, ShopClock, MiniWon, MiniLost };
// "shop-goal", "shop-clock", "mini-won", "mini-lost".
const char* endingName(LevelEnding ending);
bool endingFromName(const std::string& name, LevelEnding& ending);

struct SessionResult {
    int status = 0;  // 0 every invariant held, 1 one broke
    long events = 0;
    long frames = 0;
    std::map<std::string, long> framesOnScreen;  // screen class -> frames it was on stage
};

class MonkeySession {
  public:
    explicit MonkeySession(SessionConfig config);
    ~MonkeySession();
    MonkeySession(const MonkeySession&) = delete;
    MonkeySession& operator=(const MonkeySession&) = delete;

    // Seeded random events.
    SessionResult run();
    // A level played to the given end (by the bots, or left alone for the clock to run out or the
    // cupcakes to splat) with the pause button released in the frame between the end and the
    // next screen; then ten seconds more. The script is written whatever happens.
    SessionResult latePause(LevelEnding ending);
    // Plays a runner script (frames, down, move, up, cancel, background, foreground,
    // expect-scene) with the invariants checked after every frame.
    SessionResult replay(const std::string& scriptFile);

    long sessionSeed() const { return sessionSeed_; }
    // The paths a failure of this session writes.
    std::string scriptPath() const;
    std::string snapshotPath() const;

  private:
    struct Failure {
        std::string why;
    };
    // The bots' touches go through the native entries and into the script like the monkey's own.
    class RecordingSink : public autoplay::TouchSink {
      public:
        explicit RecordingSink(MonkeySession& session) : session_(session) {}
        void began(int id, eng::Point p) override { session_.down(id, p); }
        void moved(int id, eng::Point p) override { session_.move(id, p); }
        void ended(int id, eng::Point p) override { session_.up(id, p); }

      private:
        MonkeySession& session_;
    };

    void launch();
    void shutDown();
    // Launches, runs `body` and turns a broken invariant into the failure report.
    template <class Body>
    SessionResult session(Body body);
    void playToLatePause(LevelEnding ending);
    void replayCommands(const std::string& scriptFile);
    void expectScreen(const std::string& screen);
    void oneEvent();
    // The kinds of event.
    void tap();
    void drag();
    void multiTouch();
    void appSwitch();
    void frameGap();
    void strayTouch();
    void botBurst();
    void idle();
    // Out of a screen the monkey has stayed on too long: foreground, lift fingers, and tap the
    // way back (back, quit, pause, no).
    void escape();

    void down(int id, eng::Point p);
    void move(int id, eng::Point p);
    void up(int id, eng::Point p);
    void cancel(int id, eng::Point p);
    // Runs frames, checking the invariants after each; throws Failure when one breaks.
    void frames(long count);
    void checkAfterFrame();

    eng::Point anywhere();
    // The centre of a random shown item of the running scene, or anywhere when there is none.
    eng::Point someMenuItem();
    eng::Point corner();
    eng::Point nearCup();
    eng::Point customerPlace();
    int freeFinger();
    void report(const std::string& why);
    std::string runningScreen() const;

    SessionConfig config_;
    long sessionSeed_;
    MonkeyRandom random_;
    ScriptRecorder script_;
    std::string dataDir_;
    text::FontMetrics metrics_;
    headless::AudioRecorder audio_;
    std::unique_ptr<app::Launch> launch_;  // from launch() to shutDown()
    bool inBackground_ = false;
    std::set<int> fingers_;  // ids down and not yet ended
    std::map<int, eng::Point> fingerAt_;
    RecordingSink botSink_{*this};
    long event_ = 0;
    long frames_ = 0;
    std::string screen_;
    long screenSinceFrame_ = 0;  // the frame the running screen came on stage
    long stuckSince_ = 0;        // the same, moved on after each try to get out
    int wayBackTaps_ = 0;        // taps on the way back since the screen came on stage
    std::map<std::string, long> framesOnScreen_;
    StuckChecks stuck_;
    bool trace_ = false;  // MONKEY_TRACE set: every change of screen goes to standard error
};

}  // namespace monkey
