// Writes down everything the monkey sends, as a script of the runner (`coffeeshop --headless
// --script FILE --seed N`), so a failure can be replayed outside the monkey.
#pragma once

#include <string>

#include "engine/Geometry.h"

namespace monkey {

class ScriptRecorder {
  public:
    // `header` goes at the top as comment lines (it should name the seed to replay with).
    explicit ScriptRecorder(std::string header);

    void frames(long count);
    // kind: "down", "move", "up" or "cancel"; design points.
    void touch(const char* kind, int id, eng::Point p);
    void line(const char* text);
    void comment(const std::string& text);

    // The script so far with `trailer` (comment lines) at the end.
    bool writeTo(const std::string& path, const std::string& trailer) const;
    // For a dying process: writes the script as it stands with plain system calls only.
    void writeFromSignal(const char* path, const char* trailer) const;
    size_t size() const { return text_.size(); }

  private:
    void flushFrames();
    std::string text_;
    long pendingFrames_ = 0;  // consecutive frames are written as one command
};

}  // namespace monkey
