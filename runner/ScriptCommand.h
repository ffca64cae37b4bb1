// One command of a runner script, and the parser of script lines.
//
// A script has one command per line; `#` starts a comment that runs to the end of the line, and
// blank lines are skipped. Arguments are separated by white space.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runner {

enum class CommandKind {
    Advance,      // advance SECONDS
    Frames,       // frames N
    Tap,          // tap X Y
    Down,         // down ID X Y
    Move,         // move ID X Y
    Up,           // up ID X Y, and cancel ID X Y (with `cancelled` set)
    Drag,         // drag X1 Y1 X2 Y2 [STEPS]
    Background,   // background
    Foreground,   // foreground
    Back,         // back [used|unused]
    Setting,      // setting KEY int|float|bool VALUE
    ExpectScene,  // expect-scene NAME
    Dump,         // dump FILE
    Summary,      // summary
    StartNormal,  // start-normal
    StartHard,    // start-hard
    Continue,     // continue
    Autoplay,     // autoplay SECONDS: the bot plays for that much game time
    TapImage,     // tap-image FILE [N]: a tap on the N-th shown node drawing FILE
    TapText,      // tap-text TEXT [N]: a tap on the N-th shown node showing TEXT
};

enum class SettingType { Int, Float, Bool };

struct ScriptCommand {
    CommandKind kind = CommandKind::Frames;
    int line = 0;
    // Numeric arguments in the order written (ids and counts too).
    std::vector<double> numbers;
    // expect-scene NAME, dump FILE, setting KEY, tap-image FILE, tap-text TEXT, back's used or
    // unused (empty: either).
    std::string text;
    // setting only.
    SettingType settingType = SettingType::Int;
    int intValue = 0;
    float floatValue = 0;
    bool boolValue = false;
    // cancel: the touch ends as cancelled, not lifted.
    bool cancelled = false;
};

class ScriptParser {
  public:
    // Parses one line. Returns true when the line is good; `command` then holds the command, or
    // nothing for a blank or comment line. On a bad line returns false and sets `error` to a
    // message without the location (e.g. "unknown command 'tapp' (expected one of: ...)").
    static bool parseLine(std::string_view text, int lineNumber,
                          std::optional<ScriptCommand>& command, std::string& error);
    // The command names, for messages: "advance, frames, ...".
    static std::string commandNames();
};

}  // namespace runner
