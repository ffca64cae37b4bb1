/*
 * Plays a game without a window, from a script file, standard input or the bot alone. Each way
 * calls prepare() for the folders, then launch(), and only then runs frames or commands. Commands
 * go through execute(), which answers kGoOn or the exit status that ends the run. Game time moves
 * only in runFrames(), so touches and settings take effect between frames. The bot's closing play
 * and summary follow only a script that ended with kDone.
 */
#include "runner/HeadlessRunner.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "app/Launch.h"
#include "autoplay/AutoplaySession.h"
#include "campaign/GameEngine.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "inspect/HostCallLog.h"
#include "inspect/Snapshot.h"
#include "runner/AssetFolder.h"
#include "runner/Quote.h"
#include "runner/TapTarget.h"

namespace fs = std::filesystem;

namespace runner {
namespace {

// An empty path or a failed lookup counts as no directory; the error code overload keeps it from
// throwing.
bool isDirectory(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

}  // namespace

// source_ reads options_, not the parameter, which has been moved from by then. This relies on
// options_ being declared before source_ in the class.
HeadlessRunner::HeadlessRunner(Options options)
    : options_(std::move(options)),
      source_(options_.script == "-" ? std::string("<stdin>") : options_.script) {}

HeadlessRunner::~HeadlessRunner() {
    shutDown();
}

int HeadlessRunner::run() {
    if (options_.script.empty()) {
        // --autoplay alone: the bot plays from the splash on.
        if (!prepare()) return kBadInput;
        launch();
        return withSaveOutcome(finishAutoplay());
    }
    int status = options_.script == "-" ? runStandardInput() : runFile();
    return withSaveOutcome(status == kDone ? finishAutoplay() : status);
}

// Without an explicit length the bot gets 600 s when it plays alone (36000 frames) and 0 s after a
// script. Even with 0 frames its summary is printed, since it may have played during the script.
int HeadlessRunner::finishAutoplay() {
    if (!options_.autoplay) return kDone;
    double seconds = options_.autoplaySeconds ? *options_.autoplaySeconds
                                              : (options_.script.empty() ? 600.0 : 0.0);
    runFrames(std::lround(seconds * 60));
    if (bot_ && !writeStandardOutput(bot_->summary() + "\n")) return kFailed;
    return kDone;
}

void HeadlessRunner::fail(int line, const std::string& message) const {
    std::fprintf(stderr, "%s:%d: %s\n", source_.c_str(), line, message.c_str());
}

int HeadlessRunner::runFile() {
    // The whole script is read and checked before the game starts, so a bad script runs nothing
    // and leaves the data directory untouched.
    std::error_code ec;
    // Checked apart because opening a directory as a stream can succeed and fail only at the first
    // read, which would give no clear message.
    if (fs::is_directory(options_.script, ec)) {
        std::fprintf(stderr, "coffeeshop: cannot read script %s: it is a directory\n",
                     quotedExcerpt(options_.script).c_str());
        return kBadInput;
    }
    std::ifstream in(options_.script, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "coffeeshop: cannot read script %s: %s\n",
                     quotedExcerpt(options_.script).c_str(), std::strerror(errno));
        return kBadInput;
    }
    std::vector<ScriptCommand> script;
    std::string text, error;
    int lineNumber = 0;
    while (std::getline(in, text)) {
        std::optional<ScriptCommand> command;
        // The number goes up for each line read, also for those that yield no command, so messages
        // name the line as an editor shows it.
        if (!ScriptParser::parseLine(text, ++lineNumber, command, error)) {
            fail(lineNumber, error);
            return kBadInput;
        }
        if (command) script.push_back(std::move(*command));
    }
    // getline stops the same way at the end of the file and on a read error. Without this check a
    // script cut short by an error would run as if it were whole.
    if (in.bad()) {
        std::fprintf(stderr, "coffeeshop: cannot read script %s\n",
                     quotedExcerpt(options_.script).c_str());
        return kBadInput;
    }
    if (!prepare()) return kBadInput;
    launch();
    for (const ScriptCommand& command : script) {
        int status = execute(command);
        if (status != kGoOn) return status;
    }
    return kDone;
}

int HeadlessRunner::runStandardInput() {
    // Commands run as they arrive, so another program can drive the game and read each dump
    // before it sends the next command.
    if (!prepare()) return kBadInput;
    launch();
    std::string text, error;
    int lineNumber = 0;
    // The end of the input is a normal end. Unlike in runFile(), a bad line stops the run after
    // the commands before it have already taken effect.
    while (std::getline(std::cin, text)) {
        std::optional<ScriptCommand> command;
        if (!ScriptParser::parseLine(text, ++lineNumber, command, error)) {
            fail(lineNumber, error);
            return kBadInput;
        }
        if (!command) continue;
        int status = execute(*command);
        if (status != kGoOn) return status;
    }
    return kDone;
}

std::string HeadlessRunner::findAssets() const {
    return findAssetFolder(options_.assetsDir);
}

// A given data directory is created if needed and kept afterwards. Without one, a fresh temporary
// directory is made, so runs don't share saved settings.
bool HeadlessRunner::prepare() {
    assets_ = findAssets();
    if (!assetsFolderUsable(assets_, options_.assetsDir)) return false;
    std::error_code ec;
    if (!options_.dataDir.empty()) {
        dataDir_ = options_.dataDir;
        fs::create_directories(dataDir_, ec);
        // The result is judged by looking at the path, because create_directories also returns
        // false when the directory was already there.
        if (!isDirectory(dataDir_)) {
            std::fprintf(stderr, "coffeeshop: cannot make the data directory %s: %s\n",
                         quotedExcerpt(dataDir_).c_str(),
                         ec ? ec.message().c_str() : "not a directory");
            return false;
        }
        return true;
    }
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/coffeeshop-XXXXXX";
    // mkdtemp replaces the XXXXXX in place, so it needs a writable, null-terminated copy; the
    // finished name is read back from the buffer.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) {
        std::fprintf(stderr, "coffeeshop: cannot make a temporary data directory: %s\n",
                     std::strerror(errno));
        return false;
    }
    dataDir_ = buffer.data();
    // Set only for a directory made here, so that shutDown() never deletes one the user named.
    ownsDataDir_ = true;
    return true;
}

// Needs assets_ and dataDir_ from prepare(). The game is handed pointers to metrics_ and audio_,
// which are members and so outlive launch_. The bot is made after the game it plays.
void HeadlessRunner::launch() {
    app::LaunchServices services;
    services.assetRoot = assets_;
    services.scaledImageRoot = findScaledImageFolder(assets_);
    services.contentScale = options_.contentScale;
    services.settingsFile = (fs::path(dataDir_) / "settings.txt").string();
    services.metrics = &metrics_;
    services.audio = &audio_;
    services.hostCalls = HostCallLog::observer();
    services.seed = options_.seed;
    launch_ = std::make_unique<app::Launch>(services);
    if (options_.autoplay) {
        bot_ = std::make_unique<autoplay::AutoplaySession>(options_.autoplayGame, 0, stdout);
        botPlaying_ = true;
    }
}

// The game goes first, so that its data directory still exists while it is torn down. Clearing the
// flag makes a second call leave the directory alone.
void HeadlessRunner::shutDown() {
    launch_.reset();
    if (ownsDataDir_) {
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
        ownsDataDir_ = false;
    }
}

// Having a bot is not enough: one made by an autoplay command stays idle in later frames, when
// botPlaying_ is false again.
void HeadlessRunner::runFrames(long count) {
    for (long i = 0; i < count; ++i) {
        if (botPlaying_ && bot_) bot_->beforeFrame();
        launch_->frame();
    }
}

// The lowest id no script finger holds: with 0 and 2 down it is 1. Taps and drags use it so as not
// to disturb a held finger, and needn't record it because they lift it within the same command.
int HeadlessRunner::freeTouchId() const {
    int id = 0;
    while (fingersDown_.count(id)) ++id;
    return id;
}

void HeadlessRunner::touch(CommandKind phase, int id, eng::Point design) {
    switch (phase) {
        case CommandKind::Down:
            launch_->touchBegan(id, design);
            break;
        case CommandKind::Move:
            launch_->touchMoved(id, design);
            break;
        case CommandKind::Up:
            launch_->touchEnded(id, design);
            break;
        default:
            break;
    }
}

void HeadlessRunner::tap(eng::Point design) {
    int id = freeTouchId();
    touch(CommandKind::Down, id, design);
    runFrames(1);
    touch(CommandKind::Up, id, design);
    runFrames(1);
}

int HeadlessRunner::writeDump(const ScriptCommand& command) {
    std::string json = Snapshot::json(audio_.events(), HostCallLog::events());
    json += '\n';
    if (command.text == "-") return writeStandardOutput(json) ? kGoOn : kFailed;
    std::ofstream out(command.text, std::ios::binary | std::ios::trunc);
    out << json;
    // Closing before the test flushes the buffer, so this one check covers a failed open, a failed
    // write and a full disk.
    out.close();
    if (!out) {
        fail(command.line, "cannot write the snapshot to " + quotedExcerpt(command.text));
        return kFailed;
    }
    return kGoOn;
}

// Each case indexes the numbers its kind needs and relies on the parser to have supplied them;
// only the drag's step count is tested for here. Most commands run no frame of their own, so a
// script must advance the game to see their effect.
int HeadlessRunner::execute(const ScriptCommand& c) {
    const std::vector<double>& n = c.numbers;
    switch (c.kind) {
        case CommandKind::Advance:
            runFrames(std::lround(n[0] * 60));
            break;
        case CommandKind::Frames:
            runFrames(long(n[0]));
            break;
        case CommandKind::Tap:
            tap({float(n[0]), float(n[1])});
            break;
        case CommandKind::TapImage:
        case CommandKind::TapText: {
            std::string error;
            std::optional<eng::Point> target = tapTarget(c, error);
            if (!target) {
                fail(c.line, error);
                return kFailed;
            }
            tap(*target);
            break;
        }
        case CommandKind::Down:
            // Recorded so that a tap or drag made while this finger is held picks another id.
            fingersDown_.insert(int(n[0]));
            touch(c.kind, int(n[0]), {float(n[1]), float(n[2])});
            break;
        case CommandKind::Move:
            touch(c.kind, int(n[0]), {float(n[1]), float(n[2])});
            break;
        case CommandKind::Up:
            fingersDown_.erase(int(n[0]));
            // A cancelled touch goes straight to the game, because touch() handles only down, move
            // and up. The id is free again either way.
            if (c.cancelled) {
                launch_->touchCancelled(int(n[0]), {float(n[1]), float(n[2])});
                break;
            }
            touch(c.kind, int(n[0]), {float(n[1]), float(n[2])});
            break;
        case CommandKind::Drag: {
            int id = freeTouchId();
            // The fifth number is the count of moves, 10 by default. From (100, 50) to (200, 50)
            // the first move is at t = 0.1, (110, 50), and the last at t = 1, the end point. With
            // a frame per move and one after the lift, that takes 11 frames.
            int steps = n.size() > 4 ? int(n[4]) : 10;
            eng::Point a{float(n[0]), float(n[1])}, b{float(n[2]), float(n[3])};
            touch(CommandKind::Down, id, a);
            for (int s = 1; s <= steps; ++s) {
                float t = float(s) / float(steps);
                touch(CommandKind::Move, id, a + (b - a) * t);
                runFrames(1);
            }
            touch(CommandKind::Up, id, b);
            runFrames(1);
            break;
        }
        case CommandKind::Background:
            launch_->background();
            break;
        case CommandKind::Foreground:
            launch_->foreground();
            break;
        case CommandKind::Back: {
            bool used = launch_->back();
            // An empty text accepts either answer. With "unused", a Back that the game did use
            // gives true != false and fails.
            if (!c.text.empty() && used != (c.text == "used")) {
                fail(c.line, backAnswerMessage(used));
                return kFailed;
            }
            break;
        }
        case CommandKind::Setting: {
            eng::SettingsStore& store = eng::SettingsStore::get();
            switch (c.settingType) {
                case SettingType::Int:
                    store.setInteger(c.text, c.intValue);
                    break;
                case SettingType::Float:
                    store.setFloat(c.text, c.floatValue);
                    break;
                case SettingType::Bool:
                    store.setBool(c.text, c.boolValue);
                    break;
            }
            // Written out at once, so a failure is reported at the line of the command that caused
            // it.
            if (!store.flush()) {
                fail(c.line, "cannot write the settings file " + quotedExcerpt(store.path()));
                return kFailed;
            }
            break;
        }
        case CommandKind::ExpectScene: {
            const char* running = Snapshot::screenClassOf(eng::SceneManager::get().runningScene());
            // The null test must come first: a scene without a screen has no name, and a
            // std::string can't be compared with a null pointer.
            if (!running || c.text != running) {
                std::string message =
                    "expected the scene " + quotedExcerpt(c.text) + ", but the running ";
                if (running)
                    message.append("scene is '").append(running).append("'");
                else
                    message.append("scene has no screen");
                message.append(" (frame ")
                    .append(std::to_string(eng::SceneManager::get().frame()))
                    .append(")");
                fail(c.line, message);
                return kFailed;
            }
            break;
        }
        case CommandKind::Dump:
            return writeDump(c);
        case CommandKind::Summary:
            if (!writeStandardOutput(Snapshot::summary(audio_.events(), HostCallLog::events())))
                return kFailed;
            break;
        case CommandKind::Autoplay: {
            if (!bot_)
                bot_ =
                    std::make_unique<autoplay::AutoplaySession>(options_.autoplayGame, 0, stdout);
            // The old state is restored, so the bot stops after this command in a plain script but
            // keeps playing under --autoplay. The session itself is kept, and the next autoplay
            // command carries on with it.
            bool was = botPlaying_;
            botPlaying_ = true;
            runFrames(std::lround(n[0] * 60));
            botPlaying_ = was;
            break;
        }
        // These three call the game engine directly, with no touches and no walk through the
        // menus.
        case CommandKind::StartNormal:
            GameEngine::sharedEngine()->start();
            break;
        case CommandKind::StartHard:
            GameEngine::sharedEngine()->startHard();
            break;
        case CommandKind::Continue:
            GameEngine::sharedEngine()->continued();
            break;
    }
    return kGoOn;
}

}  // namespace runner
