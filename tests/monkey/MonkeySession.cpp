#include "tests/monkey/MonkeySession.h"

#include <signal.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/Launch.h"
#include "autoplay/SceneSearch.h"
#include "campaign/GameGlobals.h"
#include "engine/Audio.h"
#include "engine/Menu.h"
#include "engine/Platform.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "inspect/HostCallLog.h"
#include "inspect/Snapshot.h"
#include "minigame/EGGameplayScene.h"
#include "minigame/EGGlobals.h"
#include "runner/ScriptCommand.h"
#include "shop/ShopLayout.h"
#include "tests/monkey/Invariants.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define MONKEY_UNDER_ASAN 1
#endif

namespace fs = std::filesystem;

namespace monkey {
namespace {

// Frames on one screen after which the monkey starts looking for the way out. A shop level lasts
// 180 seconds (10800 frames) and should be allowed to end by itself.
constexpr long kStuckFrames = 15000;
// Taps on the way back after which a screen that is still there counts as stuck.
constexpr int kMostWayBackTaps = 10;
// A single event runs at most a few hundred frames; one that takes this long has hung the game.
constexpr unsigned kEventWatchdogSeconds = 120;

// The names of the items that lead back, in the order the monkey tries them.
const char* const kWayBack[] = {
    "Back", "button_quit.png",  "SAVE & QUIT", "button_pause_egg.png", "button_pause.png",
    "NO",   "ob_howto_next.png"};

// --- a dying process still leaves its script behind ---
MonkeySession* gCurrent = nullptr;
char gScriptPath[4096];
volatile long gEvent = 0;

void putNumber(int fd, long n) {
    char digits[24];
    int i = sizeof digits;
    if (n < 0) n = 0;
    do {
        digits[--i] = char('0' + n % 10);
        n /= 10;
    } while (n > 0 && i > 0);
    ssize_t ignored = ::write(fd, digits + i, sizeof digits - size_t(i));
    (void)ignored;
}

void putText(int fd, const char* text) {
    ssize_t ignored = ::write(fd, text, std::strlen(text));
    (void)ignored;
}

const ScriptRecorder* gScript = nullptr;

void writeScriptOnDeath() {
    if (!gScript) return;
    gScript->writeFromSignal(gScriptPath, "the process died during the last event");
    putText(2, "monkey: the game died during event ");
    putNumber(2, gEvent);
    putText(2, "; script written to ");
    putText(2, gScriptPath);
    putText(2, "\n");
    gScript = nullptr;
}

#ifndef MONKEY_UNDER_ASAN
void onFatalSignal(int signal) {
    if (signal == SIGALRM) putText(2, "monkey: an event ran past the watchdog: the game hangs\n");
    writeScriptOnDeath();
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}
#endif

void installDeathHooks() {
#ifdef MONKEY_UNDER_ASAN
    // The sanitizers own the fatal signals; they call this before the process ends.
    __sanitizer_set_death_callback(writeScriptOnDeath);
    ::signal(SIGALRM, [](int) {
        putText(2, "monkey: an event ran past the watchdog: the game hangs\n");
        writeScriptOnDeath();
        ::_exit(3);
    });
#else
    for (int s : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL, SIGALRM}) ::signal(s, onFatalSignal);
#endif
}

std::string header(const SessionConfig& c, long sessionSeed) {
    char text[512];
    if (!c.scriptName.empty())
        std::snprintf(text, sizeof text, "coffeeshop monkey: %s\n", c.scriptName.c_str());
    else
        std::snprintf(text, sizeof text,
                      "coffeeshop monkey: --seed %ld, session %ld (events %ld to %ld of the run)\n",
                      c.seed, c.index, c.firstEvent, c.firstEvent + c.events - 1);
    std::string out = text;
    std::snprintf(text, sizeof text,
                  "replay: coffeeshop --headless --script THIS_FILE --seed %ld\n"
                  "the game's lrand48 is seeded with srand48(%ld) before the launch, as --seed "
                  "does",
                  sessionSeed, sessionSeed);
    return out + text;
}

// Where the game's four level endings happen and what follows them.
struct EndingPlan {
    LevelEnding ending;
    const char* name;
    const char* level;  // the screen the level is played on
    const char* next;   // the screen the ending brings
    const char* after;  // the screen ten seconds later
    bool botPlays;      // the bot plays the level; otherwise it is left alone
};
constexpr EndingPlan kEndings[] = {
    {LevelEnding::ShopGoal, "shop-goal", "GameplayScene", "ResultsScreen", "GameplayScene", true},
    {LevelEnding::ShopClock, "shop-clock", "GameplayScene", "GameOver", "HighScores", false},
    {LevelEnding::MiniWon, "mini-won", "EGGameplayScene", "EGResultsScene", "EGGameplayScene",
     true},
    {LevelEnding::MiniLost, "mini-lost", "EGGameplayScene", "EGGameOver", "EGHighScores", false},
};

const EndingPlan& planOf(LevelEnding ending) {
    for (const EndingPlan& plan : kEndings)
        if (plan.ending == ending) return plan;
    return kEndings[0];
}

}  // namespace

const char* endingName(LevelEnding ending) {
    return planOf(ending).name;
}

bool endingFromName(const std::string& name, LevelEnding& ending) {
    for (const EndingPlan& plan : kEndings)
        if (name == plan.name) {
            ending = plan.ending;
            return true;
        }
    return false;
}

MonkeySession::MonkeySession(SessionConfig config)
    : config_(std::move(config)),
      sessionSeed_(config_.gameSeed ? *config_.gameSeed
                                    : MonkeyRandom::sessionSeed(config_.seed, config_.index)),
      random_(uint64_t(sessionSeed_) ^ 0xC0FFEEull),
      script_(header(config_, sessionSeed_)),
      trace_(std::getenv("MONKEY_TRACE") != nullptr) {}

MonkeySession::~MonkeySession() {
    shutDown();
}

std::string MonkeySession::scriptPath() const {
    if (!config_.scriptName.empty())
        return (fs::path(config_.outDir) / (config_.scriptName + ".script")).string();
    return (fs::path(config_.outDir) / ("monkey-seed" + std::to_string(config_.seed) + "-session" +
                                        std::to_string(config_.index) + ".script"))
        .string();
}

std::string MonkeySession::snapshotPath() const {
    return scriptPath() + ".expected.json";
}

void MonkeySession::launch() {
    // As the runner does it: a fresh data directory, the headless backends, then the seed.
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/coffeeshop-monkey-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) {
        std::perror("monkey: cannot make a data directory");
        std::exit(2);
    }
    dataDir_ = buffer.data();
    app::LaunchServices services;
    services.assetRoot = config_.assets;
    services.settingsFile = (fs::path(dataDir_) / "settings.txt").string();
    services.metrics = &metrics_;
    services.audio = &audio_;
    services.hostCalls = runner::HostCallLog::observer();
    services.seed = sessionSeed_;
    launch_ = std::make_unique<app::Launch>(services);
}

void MonkeySession::shutDown() {
    launch_.reset();
    if (!dataDir_.empty()) {
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
        dataDir_.clear();
    }
    if (gCurrent == this) {
        gCurrent = nullptr;
        gScript = nullptr;
    }
}

template <class Body>
SessionResult MonkeySession::session(Body body) {
    std::snprintf(gScriptPath, sizeof gScriptPath, "%s", scriptPath().c_str());
    gCurrent = this;
    gScript = &script_;
    installDeathHooks();
    launch();
    SessionResult result;
    try {
        body();
        ::alarm(0);
    } catch (const Failure& failure) {
        ::alarm(0);
        report(failure.why);
        result.status = 1;
    }
    result.events = event_;
    result.frames = frames_;
    framesOnScreen_[screen_] += frames_ - screenSinceFrame_;
    screenSinceFrame_ = frames_;
    result.framesOnScreen = framesOnScreen_;
    shutDown();
    return result;
}

SessionResult MonkeySession::run() {
    return session([this] {
        for (event_ = 0; event_ < config_.events; ++event_) {
            gEvent = config_.firstEvent + event_;
            ::alarm(kEventWatchdogSeconds);
            oneEvent();
            if (event_ == config_.injectFailureAt) throw Failure{"injected failure (replay check)"};
        }
    });
}

SessionResult MonkeySession::latePause(LevelEnding ending) {
    SessionResult result = session([this, ending] { playToLatePause(ending); });
    if (result.status == 0) {
        if (!script_.writeTo(scriptPath(), "the late pause tap, every invariant held"))
            std::fprintf(stderr, "monkey: cannot write the script to %s\n", scriptPath().c_str());
    }
    return result;
}

void MonkeySession::playToLatePause(LevelEnding ending) {
    const EndingPlan& plan = planOf(ending);
    // A finger of its own, beside the bot's.
    constexpr int kPauseFinger = autoplay::Finger::kTouchId + 1;
    // The walk through the menus and a level of either game take well under six minutes.
    constexpr long kMostFrames = 6 * 60 * 60;
    autoplay::BotOptions options;
    options.route = ending == LevelEnding::ShopGoal || ending == LevelEnding::ShopClock
                        ? autoplay::Route::Shop
                        : autoplay::Route::MiniGame;
    autoplay::Autoplay bot(botSink_, options);
    // The end is near: the goal is reached (the goal check sees it within 0.1 s), the clock reads
    // half a second, one catch is missing, or the last life is gone (the game over follows the
    // two seconds of the miss).
    auto endIsNear = [ending] {
        eng::Scene* running = eng::SceneManager::get().runningScene();
        const EGGameplayScene* field = nullptr;
        for (const auto& child : running->getChildren())
            if (auto* f = dynamic_cast<const EGGameplayScene*>(child.get())) field = f;
        switch (ending) {
            case LevelEnding::ShopGoal:
                return score >= goalScore;
            case LevelEnding::ShopClock:
                return gameTimer <= 0.5f;
            case LevelEnding::MiniWon:
                return field && field->eggsCaught >= eggGoal - 1;
            case LevelEnding::MiniLost:
                return field && eggLives <= 0;
        }
        return false;
    };
    bool fingerDown = false;
    eng::Point pauseAt;
    ::alarm(kEventWatchdogSeconds);
    for (;;) {
        if (frames_ > kMostFrames)
            throw Failure{std::string("the level did not end by ") + plan.name + " in time"};
        const bool onLevel = runningScreen() == plan.level;
        if (!onLevel || plan.botPlays) bot.beforeFrame();
        if (!fingerDown && onLevel && endIsNear()) {
            eng::Node* root = eng::SceneManager::get().runningScene();
            eng::MenuItem* pause = autoplay::SceneSearch::findItem(root, "button_pause.png");
            if (!pause) pause = autoplay::SceneSearch::findItem(root, "button_pause_egg.png");
            if (!pause) throw Failure{"the level shows no pause button"};
            const eng::Point p =
                autoplay::SceneSearch::clearPointOf(pause, autoplay::SceneSearch::menus(root));
            pauseAt = {std::round(p.x), std::round(p.y)};
            script_.comment("the pause button goes down as the level nears its end");
            down(kPauseFinger, pauseAt);
            fingerDown = true;
        }
        frames(1);
        if (fingerDown && eng::SceneManager::get().hasPendingSceneChange() &&
            runningScreen() == plan.level)
            break;
        if (fingerDown && runningScreen() != plan.level)
            throw Failure{"the level left before the pause tap was released"};
    }
    // The level has ended and its next screen comes with the next frame: the tap lands now.
    script_.comment(std::string("the level has ended (") + plan.name +
                    "); its next screen comes with the next frame: the pause tap ends now");
    expectScreen(plan.level);
    up(kPauseFinger, pauseAt);
    frames(1);
    expectScreen(plan.next);
    ::alarm(kEventWatchdogSeconds);
    // Longer than the longest of the screens that follow a level (the level-up's 7 s).
    frames(10 * 60);
    expectScreen(plan.after);
    ::alarm(0);
}

SessionResult MonkeySession::replay(const std::string& scriptFile) {
    return session([this, &scriptFile] { replayCommands(scriptFile); });
}

void MonkeySession::replayCommands(const std::string& scriptFile) {
    std::ifstream in(scriptFile);
    if (!in) throw Failure{"cannot read " + scriptFile};
    std::string text;
    int lineNumber = 0;
    while (std::getline(in, text)) {
        ++lineNumber;
        event_ = lineNumber;
        std::optional<runner::ScriptCommand> command;
        std::string error;
        if (!runner::ScriptParser::parseLine(text, lineNumber, command, error))
            throw Failure{scriptFile + ":" + std::to_string(lineNumber) + ": " + error};
        if (!command) continue;
        ::alarm(kEventWatchdogSeconds);
        const runner::ScriptCommand& c = *command;
        const auto at = [&c] { return eng::Point(float(c.numbers[1]), float(c.numbers[2])); };
        switch (c.kind) {
            case runner::CommandKind::Frames:
                frames(long(c.numbers[0]));
                break;
            case runner::CommandKind::Down:
                down(int(c.numbers[0]), at());
                break;
            case runner::CommandKind::Move:
                move(int(c.numbers[0]), at());
                break;
            case runner::CommandKind::Up:
                if (c.cancelled)
                    cancel(int(c.numbers[0]), at());
                else
                    up(int(c.numbers[0]), at());
                break;
            case runner::CommandKind::Background:
                script_.line("background");
                launch_->background();
                inBackground_ = true;
                break;
            case runner::CommandKind::Foreground:
                script_.line("foreground");
                launch_->foreground();
                inBackground_ = false;
                break;
            case runner::CommandKind::ExpectScene:
                expectScreen(c.text);
                break;
            default:
                throw Failure{scriptFile + ":" + std::to_string(lineNumber) +
                              ": the monkey replays frames, down, move, up, cancel, background, "
                              "foreground and expect-scene only"};
        }
    }
}

void MonkeySession::expectScreen(const std::string& screen) {
    script_.line(("expect-scene " + screen).c_str());
    if (runningScreen() != screen)
        throw Failure{"expected the screen " + screen + ", but " + runningScreen() + " is running"};
}

void MonkeySession::report(const std::string& why) {
    const long number = config_.firstEvent + event_;
    char trailer[512];
    std::snprintf(trailer, sizeof trailer,
                  "failure after frame %ld, event %ld of the run (event %ld of session %ld): %s",
                  eng::SceneManager::get().frame(), number, event_, config_.index, why.c_str());
    std::fprintf(stderr,
                 "monkey: FAILED: --seed %ld, frame %ld, event %ld (session %ld, its event %ld, "
                 "session seed %ld), screen %s: %s\n",
                 config_.seed, eng::SceneManager::get().frame(), number, config_.index, event_,
                 sessionSeed_, runningScreen().c_str(), why.c_str());
    if (script_.writeTo(scriptPath(), trailer))
        std::fprintf(stderr, "monkey: replay with: coffeeshop --headless --script %s --seed %ld\n",
                     scriptPath().c_str(), sessionSeed_);
    else
        std::fprintf(stderr, "monkey: cannot write the script to %s\n", scriptPath().c_str());
    // What the replay must arrive at: the runner's own snapshot of this moment.
    std::ofstream(snapshotPath(), std::ios::binary | std::ios::trunc)
        << runner::Snapshot::json(audio_.events(), runner::HostCallLog::events()) << "\n";
    gScript = nullptr;
}

std::string MonkeySession::runningScreen() const {
    const char* name = runner::Snapshot::screenClassOf(eng::SceneManager::get().runningScene());
    return name ? name : "";
}

// ---------------------------------------------------------------------------------------------
// Events

void MonkeySession::oneEvent() {
    if (frames_ - stuckSince_ > kStuckFrames) {
        const long onStageSince = screenSinceFrame_;
        escape();
        // Try again a little later if that was not the way out; a new screen gets its full stay.
        if (screenSinceFrame_ == onStageSince) stuckSince_ = frames_ - kStuckFrames + 600;
        return;
    }
    const int roll = random_.between(0, 99);
    if (roll < 48)
        tap();
    else if (roll < 60)
        drag();
    else if (roll < 68)
        multiTouch();
    else if (roll < 72)
        appSwitch();
    else if (roll < 95)
        frameGap();
    else if (roll < 99)
        strayTouch();
    else if (random_.chance(90))
        botBurst();
    else
        idle();
}

void MonkeySession::tap() {
    const int id = freeFinger();
    eng::Point p = random_.chance(50) ? someMenuItem() : anywhere();
    down(id, p);
    frames(random_.between(1, 3));
    if (random_.chance(15)) {
        // A finger that slips a little before it lifts.
        p = p + eng::Point(float(random_.between(-12, 12)), float(random_.between(-12, 12)));
        move(id, p);
        frames(1);
    }
    up(id, p);
    frames(1);
}

void MonkeySession::drag() {
    const int id = freeFinger();
    eng::Point from = random_.chance(75) ? nearCup() : anywhere();
    eng::Point to = random_.chance(75) ? customerPlace() : anywhere();
    const int steps = random_.between(1, 15);
    down(id, from);
    for (int s = 1; s <= steps; ++s) {
        const float t = float(s) / float(steps);
        eng::Point at = from + (to - from) * t;
        move(id, {std::round(at.x), std::round(at.y)});
        frames(1);
    }
    if (random_.chance(10))
        cancel(id, to);
    else
        up(id, to);
    frames(1);
}

void MonkeySession::multiTouch() {
    // A player who knows the high-score table's hidden gesture makes it now and then: a finger
    // held top-right, then a second one bottom-right.
    if (runningScreen() == "HighScores" && random_.chance(25)) {
        const int first = freeFinger();
        down(first, {float(random_.between(462, 479)), float(random_.between(302, 319))});
        frames(random_.between(1, 10));
        const int second = freeFinger();
        down(second, {float(random_.between(462, 479)), float(random_.between(0, 38))});
        frames(1);
        up(second, fingerAt_[second]);
        up(first, fingerAt_[first]);
        frames(1);
        return;
    }
    const int count = random_.between(2, 3);
    // Now and then every finger goes to a corner, where the hidden gestures are.
    const bool corners = random_.chance(10);
    std::vector<int> ids;
    for (int i = 0; i < count; ++i) {
        const int id = freeFinger();
        ids.push_back(id);
        down(id, corners ? corner() : random_.chance(50) ? someMenuItem() : anywhere());
        if (random_.chance(30)) frames(1);
    }
    const int rounds = random_.between(0, 4);
    for (int r = 0; r < rounds; ++r) {
        for (int id : ids)
            if (random_.chance(60)) move(id, anywhere());
        frames(random_.between(0, 2));
    }
    // Lifted in a random order; now and then the host cancels one.
    while (!ids.empty()) {
        const size_t pick = size_t(random_.between(0, int(ids.size()) - 1));
        const int id = ids[pick];
        ids.erase(ids.begin() + long(pick));
        const eng::Point at = fingerAt_[id];
        if (random_.chance(20))
            cancel(id, at);
        else
            up(id, at);
        if (random_.chance(40)) frames(1);
    }
    frames(1);
}

void MonkeySession::appSwitch() {
    const int roll = random_.between(0, 99);
    if (roll < 85) {
        script_.line("background");
        launch_->background();
        inBackground_ = true;
        // A host usually stops drawing in the background; some draw a frame or two more.
        if (random_.chance(30)) frames(random_.between(1, 30));
        if (random_.chance(20) && !fingers_.empty()) {
            const int id = *fingers_.begin();
            cancel(id, fingerAt_[id]);
        }
        script_.line("foreground");
        launch_->foreground();
        inBackground_ = false;
    } else if (roll < 93) {
        script_.line("background");
        launch_->background();
        inBackground_ = true;
    } else {
        script_.line("foreground");
        launch_->foreground();
        inBackground_ = false;
    }
    frames(1);
}

void MonkeySession::frameGap() {
    frames(random_.between(1, 120));
}

void MonkeySession::idle() {
    // The phone put down for up to three minutes: the shop's clock runs out, the mini-game's
    // cupcakes splat.
    frames(random_.between(2000, 11000));
}

void MonkeySession::strayTouch() {
    // What a confused host may send: a move or an end for a finger that is not down, or a finger
    // that begins again without having ended.
    const int id = random_.between(0, 9);
    const int roll = random_.between(0, 2);
    if (roll == 0) {
        move(id, anywhere());
    } else if (roll == 1) {
        up(id, anywhere());
    } else {
        down(id, anywhere());
        frames(1);
        down(id, anywhere());
        frames(1);
        up(id, fingerAt_[id]);
    }
    frames(1);
}

void MonkeySession::botBurst() {
    // A player who knows the game for a while: the bots play through touches, so the monkey also
    // sees later levels, results screens and won mini-game levels.
    // A new bot each time: a bot expects to see every frame, and one kept from an earlier burst
    // would take a new shop that happens to sit at the old one's address for the shop it
    // surveyed, and play it with the old stations (the run would then differ from build to
    // build, with the allocator).
    const int which = random_.between(0, 2);
    autoplay::BotOptions options;
    options.route = which == 2 ? autoplay::Route::MiniGame : autoplay::Route::Shop;
    options.hardRuns = which == 1;
    options.resumeWhenPaused = true;
    autoplay::Autoplay bot(botSink_, options);
    const long length = random_.between(300, 2400);
    for (long i = 0; i < length; ++i) {
        bot.beforeFrame();
        frames(1);
    }
}

void MonkeySession::escape() {
    if (inBackground_) {
        script_.line("foreground");
        launch_->foreground();
        inBackground_ = false;
    }
    while (!fingers_.empty()) {
        const int id = *fingers_.begin();
        up(id, fingerAt_[id]);
    }
    frames(1);
    // A long stay is fine as long as the player could leave; a screen without a single item a
    // finger can reach is stuck, however sound everything else on it looks.
    eng::Point wayOut;
    std::string wayOutName;
    // A screen that spent its stay in the background may not have shown its items yet (the title
    // menu's come after 4 s of unpaused time): it gets five seconds in the foreground first.
    bool found = StuckChecks::findWayOut(wayOut, wayOutName);
    for (int look = 0; !found && look < 10; ++look) {
        frames(30);
        found = StuckChecks::findWayOut(wayOut, wayOutName);
    }
    if (!found)
        throw Failure{"stuck: " + screen_ + " has been on stage for " +
                      std::to_string(frames_ - screenSinceFrame_) +
                      " frames and shows no enabled menu item a finger can reach"};
    eng::Node* root = eng::SceneManager::get().runningScene();
    for (const char* name : kWayBack) {
        if (eng::MenuItem* item = autoplay::SceneSearch::findItem(root, name)) {
            // Each way back leaves within two taps (the pause buttons open an overlay whose quit
            // leaves): a screen still there after many is one whose buttons do nothing.
            if (++wayBackTaps_ > kMostWayBackTaps)
                throw Failure{"stuck: " + std::to_string(kMostWayBackTaps) +
                              " taps on the way back did not leave " + screen_ + " (the last on " +
                              name + ")"};
            const eng::Point p =
                autoplay::SceneSearch::clearPointOf(item, autoplay::SceneSearch::menus(root));
            const int id = freeFinger();
            const eng::Point at{std::round(p.x), std::round(p.y)};
            down(id, at);
            frames(1);
            up(id, at);
            frames(2);
            return;
        }
    }
    frames(60);
}

// ---------------------------------------------------------------------------------------------
// Touches and frames

void MonkeySession::down(int id, eng::Point p) {
    script_.touch("down", id, p);
    fingers_.insert(id);
    fingerAt_[id] = p;
    launch_->touchBegan(id, p);
}

void MonkeySession::move(int id, eng::Point p) {
    script_.touch("move", id, p);
    fingerAt_[id] = p;
    launch_->touchMoved(id, p);
}

void MonkeySession::up(int id, eng::Point p) {
    script_.touch("up", id, p);
    fingers_.erase(id);
    launch_->touchEnded(id, p);
}

void MonkeySession::cancel(int id, eng::Point p) {
    script_.touch("cancel", id, p);
    fingers_.erase(id);
    launch_->touchCancelled(id, p);
}

void MonkeySession::frames(long count) {
    for (long i = 0; i < count; ++i) {
        script_.frames(1);
        launch_->frame();
        ++frames_;
        checkAfterFrame();
    }
}

void MonkeySession::checkAfterFrame() {
    std::string why;
    if (!Invariants::check(why) || !stuck_.afterFrame(inBackground_, why)) throw Failure{why};
    std::string now = runningScreen();
    if (now != screen_) {
        if (trace_)
            std::fprintf(stderr, "monkey: frame %ld, event %ld: %s -> %s\n", frames_, event_,
                         screen_.c_str(), now.c_str());
        framesOnScreen_[screen_] += frames_ - screenSinceFrame_;
        screen_ = std::move(now);
        screenSinceFrame_ = stuckSince_ = frames_;
        wayBackTaps_ = 0;
    }
}

eng::Point MonkeySession::anywhere() {
    return {float(random_.between(0, 479)), float(random_.between(0, 319))};
}

eng::Point MonkeySession::someMenuItem() {
    std::vector<eng::MenuItem*> shown;
    for (eng::Menu* menu : autoplay::SceneSearch::menus(eng::SceneManager::get().runningScene())) {
        if (!menu->isShown()) continue;
        for (eng::MenuItem* item : autoplay::SceneSearch::items(menu))
            if (item->isShown()) shown.push_back(item);
    }
    if (shown.empty()) return anywhere();
    eng::MenuItem* item = shown[size_t(random_.between(0, int(shown.size()) - 1))];
    const eng::Point c = autoplay::SceneSearch::centre(autoplay::SceneSearch::worldRect(item));
    return {std::round(c.x), std::round(c.y)};
}

eng::Point MonkeySession::corner() {
    const int x = random_.between(0, 19), y = random_.between(0, 19);
    return {float(random_.chance(50) ? x : 479 - x), float(random_.chance(50) ? y : 319 - y)};
}

eng::Point MonkeySession::nearCup() {
    return {shop::kCupSpot.x + float(random_.between(-15, 15)),
            shop::kCupSpot.y + float(random_.between(-15, 15))};
}

eng::Point MonkeySession::customerPlace() {
    const int place = random_.between(0, 2);
    const int dx = random_.between(-20, 20);
    return {shop::kStandingX[place] + float(dx),
            shop::kStandingY + float(random_.between(-30, 30))};
}

int MonkeySession::freeFinger() {
    // Mostly the low ids a host hands out, sometimes a high one.
    for (int tries = 0; tries < 20; ++tries) {
        const int id = random_.chance(80) ? random_.between(0, 3) : random_.between(4, 11);
        if (!fingers_.count(id)) return id;
    }
    int id = 0;
    while (fingers_.count(id)) ++id;
    return id;
}

}  // namespace monkey
