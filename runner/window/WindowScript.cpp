/*
 * Parses a script into a list of commands and then carries them out one after another on a live
 * window session. Touches, Back and changes between background and foreground go through the
 * session, which records them; settings and game starts act on the store or the engine directly
 * and are recorded separately. Game time moves on only in frames, which the timed commands, taps
 * and drags call. A status other than kGoOn from execute ends the run.
 */
#include "runner/window/WindowScript.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "campaign/GameEngine.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "inspect/HostCallLog.h"
#include "inspect/Snapshot.h"
#include "runner/Outcome.h"
#include "runner/Quote.h"
#include "runner/TapTarget.h"
#include "runner/window/SessionRecorder.h"
#include "runner/window/WindowBot.h"
#include "runner/window/WindowSession.h"

namespace window {
namespace {

using runner::CommandKind;
using Phase = TouchInput::Phase;

}  // namespace

void WindowScript::fail(int line, const std::string& message) const {
    std::fprintf(stderr, "%s:%d: %s\n", source_.c_str(), line, message.c_str());
}

bool WindowScript::load(const std::string& path) {
    source_ = path;
    commands_.clear();
    std::error_code ec;
    // Opening a directory as a file can succeed on some systems and fail only when read, so it is
    // ruled out first. With the error code given, the check does not throw, and a path that cannot
    // be examined is left for the open below to report.
    if (std::filesystem::is_directory(path, ec)) {
        std::fprintf(stderr, "coffeeshop: cannot read script %s: it is a directory\n",
                     runner::quotedExcerpt(path).c_str());
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "coffeeshop: cannot read script %s: %s\n",
                     runner::quotedExcerpt(path).c_str(), std::strerror(errno));
        return false;
    }
    std::string text, error;
    int lineNumber = 0;
    while (std::getline(in, text)) {
        std::optional<runner::ScriptCommand> command;
        // The number goes up for every line read, including those that yield no command, so
        // messages match what an editor shows.
        if (!runner::ScriptParser::parseLine(text, ++lineNumber, command, error)) {
            fail(lineNumber, error);
            return false;
        }
        if (command) commands_.push_back(std::move(*command));
    }
    // The loop ends in the same way at the end of the file and on a read error; bad() tells them
    // apart.
    return !in.bad();
}

int WindowScript::play(WindowSession& session) {
    for (const runner::ScriptCommand& c : commands_) {
        // Being asked to quit is not a failure: the remaining commands are dropped and the result
        // is 0.
        if (session.quitRequested()) break;
        int status = execute(session, c);
        if (status != kGoOn) return status;
    }
    return 0;
}

void WindowScript::frames(WindowSession& session, long count) {
    // Quitting is tested before each frame because both the frame itself (when it takes the timed
    // screenshot) and the events after it can ask for it.
    for (long i = 0; i < count && !session.quitRequested(); ++i) {
        session.frame();
        // With false, the player's pointer, Back and Pause are ignored so that they cannot disturb
        // the script; closing the window and the sound keys still work.
        session.pumpEvents(false);
        // Unpaced scripts skip both drawing and waiting here, and run as fast as the game can.
        if (session.pacedScripts()) {
            session.present();
            session.waitForNextFrame();
        }
    }
}

int WindowScript::freeTouchId() const {
    // Takes the lowest id not held by a Down command: with 0 and 1 held it gives 2.
    int id = 0;
    while (std::find(fingersDown_.begin(), fingersDown_.end(), id) != fingersDown_.end()) ++id;
    return id;
}

void WindowScript::tap(WindowSession& session, eng::Point design) {
    // The id is not added to fingersDown_, since the finger is up again before another command can
    // look for a free one.
    int id = freeTouchId();
    session.touchDesign(Phase::Down, id, design);
    frames(session, 1);
    session.touchDesign(Phase::Up, id, design);
    frames(session, 1);
}

// Relies on the parser having supplied the numbers each kind of command needs; they are indexed
// here without a check.
int WindowScript::execute(WindowSession& session, const runner::ScriptCommand& c) {
    const std::vector<double>& n = c.numbers;
    switch (c.kind) {
        case CommandKind::Advance:
            // Seconds become frames at 60 a second, rounded to the nearest: 0.33 gives 19.8 and so
            // 20 frames.
            frames(session, std::lround(n[0] * 60));
            break;
        case CommandKind::Frames:
            frames(session, long(n[0]));
            break;
        case CommandKind::Tap:
            tap(session, {float(n[0]), float(n[1])});
            break;
        case CommandKind::TapImage:
        case CommandKind::TapText: {
            std::string error;
            // The target is looked up when the command's turn comes, not when the script is
            // loaded.
            std::optional<eng::Point> target = runner::tapTarget(c, error);
            if (!target) {
                fail(c.line, error);
                return 1;
            }
            tap(session, *target);
            break;
        }
        case CommandKind::Down:
            // Noted so that a tap or drag made while this finger is down picks another id.
            fingersDown_.push_back(int(n[0]));
            session.touchDesign(Phase::Down, int(n[0]), {float(n[1]), float(n[2])});
            break;
        case CommandKind::Move:
            session.touchDesign(Phase::Move, int(n[0]), {float(n[1]), float(n[2])});
            break;
        case CommandKind::Up:
            // Removes every entry with this id, so one Up frees it even after repeated Downs.
            std::erase(fingersDown_, int(n[0]));
            session.touchDesign(Phase::Up, int(n[0]), {float(n[1]), float(n[2])});
            break;
        case CommandKind::Drag: {
            int id = freeTouchId();
            // The fifth number, the count of steps, is optional.
            int steps = n.size() > 4 ? int(n[4]) : 10;
            eng::Point a{float(n[0]), float(n[1])}, b{float(n[2]), float(n[3])};
            session.touchDesign(Phase::Down, id, a);
            for (int s = 1; s <= steps; ++s) {
                // The fraction runs from 1/steps to 1, one frame per step: from x 100 to 200 in 4
                // steps the finger visits 125, 150, 175 and 200. With 0 steps the loop is skipped
                // and nothing is divided.
                float t = float(s) / float(steps);
                session.touchDesign(Phase::Move, id, a + (b - a) * t);
                frames(session, 1);
            }
            session.touchDesign(Phase::Up, id, b);
            frames(session, 1);
            break;
        }
        case CommandKind::Background:
            // Passing true makes the session act and record even if it is already in the
            // background, where a window event would be ignored.
            session.background(true);
            break;
        case CommandKind::Foreground:
            session.foreground(true);
            break;
        case CommandKind::Back: {
            bool used = session.back();
            // Without a word after the command either answer will do; "used" requires that back()
            // returned true, and another word that it returned false.
            if (!c.text.empty() && used != (c.text == "used")) {
                fail(c.line, runner::backAnswerMessage(used));
                return 1;
            }
            break;
        }
        case CommandKind::Setting: {
            eng::SettingsStore& store = eng::SettingsStore::get();
            switch (c.settingType) {
                case runner::SettingType::Int:
                    store.setInteger(c.text, c.intValue);
                    break;
                case runner::SettingType::Float:
                    store.setFloat(c.text, c.floatValue);
                    break;
                case runner::SettingType::Bool:
                    store.setBool(c.text, c.boolValue);
                    break;
            }
            // The value is read back from the store, so the recording gets what the store holds
            // under the key.
            session.recordSetting(c.text, store.values().at(c.text));
            if (!store.flush()) {
                fail(c.line,
                     "cannot write the settings file " + runner::quotedExcerpt(store.path()));
                return 1;
            }
            break;
        }
        case CommandKind::ExpectScene: {
            const char* running =
                runner::Snapshot::screenClassOf(eng::SceneManager::get().runningScene());
            // A null name means no screen is running and has to be tested first, as a string
            // cannot be compared with a null pointer.
            if (!running || c.text != running) {
                // Built by appending: GCC 12 warns falsely (-Wrestrict) on chains of +.
                std::string message =
                    "expected the scene " + runner::quotedExcerpt(c.text) + ", but the running ";
                if (running)
                    message.append("scene is '").append(running).append("'");
                else
                    message.append("scene has no screen");
                fail(c.line, message);
                return 1;
            }
            break;
        }
        case CommandKind::Dump: {
            std::string json =
                runner::Snapshot::json(session.audioLog().events(), runner::HostCallLog::events()) +
                "\n";
            if (c.text == "-") {
                if (!runner::writeStandardOutput(json)) return 1;
                break;
            }
            std::ofstream out(c.text, std::ios::binary | std::ios::trunc);
            out << json;
            // Closed before the test because buffered output may fail only when it is flushed, as
            // on a full disk.
            out.close();
            if (!out) {
                fail(c.line, "cannot write the snapshot to " + runner::quotedExcerpt(c.text));
                return 1;
            }
            break;
        }
        case CommandKind::Summary:
            if (!runner::writeStandardOutput(runner::Snapshot::summary(
                    session.audioLog().events(), runner::HostCallLog::events())))
                return 1;
            break;
        case CommandKind::Autoplay: {
            // The bot plays for these frames (and goes on playing if --autoplay asked for it).
            bool was = session.botPlaying();
            // The first use creates the bot; later autoplay commands carry on with the same one.
            session.setBotPlaying(true);
            frames(session, std::lround(n[0] * 60));
            session.setBotPlaying(was);
            break;
        }
        case CommandKind::StartNormal:
            // The engine is called directly here and in the two cases below, so the session
            // records the command only because it is told to.
            GameEngine::sharedEngine()->start();
            session.recordCommand("start-normal");
            break;
        case CommandKind::StartHard:
            GameEngine::sharedEngine()->startHard();
            session.recordCommand("start-hard");
            break;
        case CommandKind::Continue:
            GameEngine::sharedEngine()->continued();
            session.recordCommand("continue");
            break;
    }
    return kGoOn;
}

}  // namespace window
