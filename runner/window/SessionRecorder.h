// Writes the input of a window session as a script of the runner's language, frame-exact:
// `frames N` for the game frames that ran between two inputs, then the input itself
// (`down/move/up ID X Y` in design points, `background`, `foreground`, ...). Replaying the file
// with `coffeeshop --headless --script FILE` drives the game through the same states.
#pragma once

#include <cstdio>
#include <string>

#include "engine/Geometry.h"
#include "engine/SettingsStore.h"

namespace window {

class SessionRecorder {
  public:
    SessionRecorder() = default;
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // Starts writing to `path`; false (with the reason in `error`) if it cannot be created.
    // `seedNote` goes into the header when the session ran with --seed.
    bool open(const std::string& path, const std::string& seedNote, std::string& error);
    bool recording() const { return file_ != nullptr; }

    // One game frame ran.
    void frameRan() { ++pendingFrames_; }
    void touch(const char* phase, int id, eng::Point design);
    // Any other command line, written as given (`background`, `start-normal`).
    void command(const std::string& line);
    // A `setting KEY TYPE VALUE` line.
    void setting(const std::string& key, const eng::SettingsStore::Value& value);
    static std::string settingLine(const std::string& key, const eng::SettingsStore::Value& value);
    // Writes the frames that ran after the last input and closes the file. False (with the
    // reason in `error`) when any of the recording did not reach the file, as on a full disk.
    bool finish(std::string& error);
    bool finish() {
        std::string ignored;
        return finish(ignored);
    }

    // A design coordinate as the script writes it: enough digits to read back the same float.
    static std::string number(float v);

  private:
    void flushFrames();
    // Notes the first failed write.
    void check(bool written);
    std::FILE* file_ = nullptr;
    long pendingFrames_ = 0;
    int writeError_ = 0;  // errno of the first failed write, or 0
};

}  // namespace window
