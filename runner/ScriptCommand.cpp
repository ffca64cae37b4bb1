/*
 * Turns one script line into a ScriptCommand or an error message. A table gives each command its
 * kind, its arguments and how many may be left out; the parser, the usage texts and the list of
 * names all read it, so a new row reaches all three. parseLine cuts off the comment, splits the
 * rest into words, finds the row, checks the number of words and converts each by its argument
 * kind; rules that belong to a single command come after that. The words are views into the
 * caller's line, so whatever a command keeps is copied.
 */
#include "runner/ScriptCommand.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "runner/Quote.h"

namespace runner {
namespace {

// Picks the conversion and the range check that parseLine applies to a word. Count and Id are
// checked alike; Steps differs from them only in its lower bound.
enum class Arg {
    Number,  // any finite number
    Count,   // an integer >= 0
    Steps,   // an integer >= 1
    Id,      // a touch id: an integer >= 0
    Word,    // any text without white space
    Type,    // int, float or bool
};

struct ArgSpec {
    const char* name;
    Arg kind;
};

// Arguments are known by position alone, so optional ones can stand only at the end: drag has 5
// arguments with 1 optional and takes 4 or 5 words.
struct CommandSpec {
    const char* name;
    CommandKind kind;
    std::vector<ArgSpec> args;
    size_t optional = 0;  // how many of the last arguments may be left out
};

// Built on the first call and kept until the program ends, so parseLine may hold a pointer to a
// row. The order of the rows is also the order of the names in messages.
const std::vector<CommandSpec>& commands() {
    static const std::vector<CommandSpec> table = {
        {"advance", CommandKind::Advance, {{"SECONDS", Arg::Number}}},
        {"frames", CommandKind::Frames, {{"N", Arg::Count}}},
        {"tap", CommandKind::Tap, {{"X", Arg::Number}, {"Y", Arg::Number}}},
        {"down", CommandKind::Down, {{"ID", Arg::Id}, {"X", Arg::Number}, {"Y", Arg::Number}}},
        {"move", CommandKind::Move, {{"ID", Arg::Id}, {"X", Arg::Number}, {"Y", Arg::Number}}},
        {"up", CommandKind::Up, {{"ID", Arg::Id}, {"X", Arg::Number}, {"Y", Arg::Number}}},
        // An up that the host cancelled (a call came in, a system gesture took the finger).
        {"cancel", CommandKind::Up, {{"ID", Arg::Id}, {"X", Arg::Number}, {"Y", Arg::Number}}},
        {"drag",
         CommandKind::Drag,
         {{"X1", Arg::Number},
          {"Y1", Arg::Number},
          {"X2", Arg::Number},
          {"Y2", Arg::Number},
          {"STEPS", Arg::Steps}},
         1},
        {"background", CommandKind::Background, {}},
        {"foreground", CommandKind::Foreground, {}},
        // The player's Back; with used or unused, the script stops unless the game answered so.
        {"back", CommandKind::Back, {{"used|unused", Arg::Word}}, 1},
        {"setting",
         CommandKind::Setting,
         {{"KEY", Arg::Word}, {"TYPE", Arg::Type}, {"VALUE", Arg::Word}}},
        {"expect-scene", CommandKind::ExpectScene, {{"NAME", Arg::Word}}},
        {"dump", CommandKind::Dump, {{"FILE", Arg::Word}}},
        {"summary", CommandKind::Summary, {}},
        {"start-normal", CommandKind::StartNormal, {}},
        {"start-hard", CommandKind::StartHard, {}},
        {"continue", CommandKind::Continue, {}},
        {"autoplay", CommandKind::Autoplay, {{"SECONDS", Arg::Number}}},
        {"tap-image", CommandKind::TapImage, {{"FILE", Arg::Word}, {"N", Arg::Steps}}, 1},
        // TEXT may be written in double quotes to hold spaces: tap-text "High Scores".
        {"tap-text", CommandKind::TapText, {{"TEXT", Arg::Word}, {"N", Arg::Steps}}, 1},
    };
    return table;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// A run of white space counts as one separator and no empty word comes out. The views point into
// `text` and must not outlive it.
std::vector<std::string_view> splitWords(std::string_view text) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isSpace(text[i])) ++i;
        size_t start = i;
        while (i < text.size() && !isSpace(text[i])) ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

// As splitWords, but a word that starts with a double quote runs to the next double quote and
// may hold spaces; the quotes are not part of it. False for a quote left open.
bool splitQuotedWords(std::string_view text, std::vector<std::string_view>& words) {
    // parseLine passes in the words of its first split, which must not stay in front of the new
    // ones.
    words.clear();
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isSpace(text[i])) ++i;
        if (i == text.size()) break;
        if (text[i] == '"') {
            size_t close = text.find('"', i + 1);
            if (close == std::string_view::npos) return false;
            // Two quotes with nothing between them give an empty word, which splitWords cannot
            // produce; parseLine refuses it for TEXT.
            words.push_back(text.substr(i + 1, close - i - 1));
            // Reading goes on right behind the closing quote, so "High"2 gives the words High and
            // 2 even without a space.
            i = close + 1;
            continue;
        }
        size_t start = i;
        while (i < text.size() && !isSpace(text[i])) ++i;
        words.push_back(text.substr(start, i - start));
    }
    return true;
}

// The copy gives strtod the terminating NUL that a view lacks. Comparing `end` with the full size
// refuses 5x as well as a word with a NUL inside; the other tests refuse 1e999, inf and nan.
std::optional<double> toNumber(std::string_view word) {
    std::string s(word);
    char* end = nullptr;
    errno = 0;
    double d = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(d)) return std::nullopt;
    return d;
}

// An empty word needs its own test, because strtol then stops at the end without having read a
// digit. The int limits matter where long is wider: parseLine later narrows a setting's value to
// int.
std::optional<long> toInteger(std::string_view word) {
    std::string s(word);
    char* end = nullptr;
    errno = 0;
    long n = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || end != s.c_str() + s.size() || errno == ERANGE || n < INT_MIN || n > INT_MAX)
        return std::nullopt;
    return n;
}

std::string usageOf(const CommandSpec& spec) {
    std::string usage = spec.name;
    for (size_t i = 0; i < spec.args.size(); ++i) {
        // For drag 5 - 1 = 4, so only index 4 gets brackets: drag X1 Y1 X2 Y2 [STEPS].
        bool optional = i >= spec.args.size() - spec.optional;
        usage += optional ? " [" : " ";
        usage += spec.kind == CommandKind::Setting && i == 1 ? "int|float|bool" : spec.args[i].name;
        if (optional) usage += "]";
    }
    return usage;
}

}  // namespace

std::string ScriptParser::commandNames() {
    std::string names;
    for (const CommandSpec& spec : commands()) {
        if (!names.empty()) names += ", ";
        names += spec.name;
    }
    return names;
}

bool ScriptParser::parseLine(std::string_view text, int lineNumber,
                             std::optional<ScriptCommand>& command, std::string& error) {
    // Emptied first and filled only at the very end, so neither a blank line nor a failure leaves
    // an older or half-read command behind.
    command.reset();
    // Editors on some systems start a file with a byte-order mark.
    if (lineNumber == 1 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    // The cut comes before quotes are looked at, so a # inside a quoted TEXT starts a comment too.
    if (size_t hash = text.find('#'); hash != std::string_view::npos) text = text.substr(0, hash);
    std::vector<std::string_view> words = splitWords(text);
    if (words.empty()) return true;

    const CommandSpec* spec = nullptr;
    for (const CommandSpec& candidate : commands())
        if (words[0] == candidate.name) spec = &candidate;
    if (!spec) {
        error = "unknown command " + quotedExcerpt(words[0]) +
                " (expected one of: " + commandNames() + ")";
        return false;
    }
    // Only tap-text gives quotes a meaning; elsewhere they are ordinary characters of a word. The
    // whole line is split again, so words[0] is still the command name and the arguments still
    // start at 1.
    if (spec->kind == CommandKind::TapText && !splitQuotedWords(text, words)) {
        error = "'tap-text': the double quote before TEXT is not closed (usage: " + usageOf(*spec) +
                ")";
        return false;
    }
    if ((spec->kind == CommandKind::TapText || spec->kind == CommandKind::TapImage) &&
        words.size() > 1 && words[1].empty()) {
        error = quotedExcerpt(spec->name) + ": " + spec->args[0].name +
                " must not be empty (usage: " + usageOf(*spec) + ")";
        return false;
    }
    // Checked before any conversion, since the code below indexes `words` and `cmd.numbers` by
    // position without testing their sizes.
    size_t given = words.size() - 1;
    size_t most = spec->args.size(), least = most - spec->optional;
    if (given < least || given > most) {
        std::string expected = least == most
                                   ? std::to_string(most)
                                   : std::to_string(least) + " or " + std::to_string(most);
        error = quotedExcerpt(spec->name) + " takes " + expected +
                (most == 1 ? " argument" : " arguments") + ", got " + std::to_string(given) +
                " (usage: " + usageOf(*spec) + ")";
        return false;
    }

    ScriptCommand cmd;
    cmd.kind = spec->kind;
    // cancel and up share CommandKind::Up, so only the name in the row tells them apart.
    cmd.cancelled = std::string_view(spec->name) == "cancel";
    cmd.line = lineNumber;
    for (size_t i = 0; i < given; ++i) {
        const ArgSpec& arg = spec->args[i];
        std::string_view word = words[i + 1];
        // Returns false so that a case can set the error and leave parseLine in one statement.
        auto bad = [&](const char* what) {
            error = quotedExcerpt(spec->name) + ": " + arg.name + " must be " + what + ", got " +
                    quotedExcerpt(word) + " (usage: " + usageOf(*spec) + ")";
            if (spec->kind == CommandKind::TapText)
                error += "; a TEXT with spaces goes in double quotes";
            return false;
        };
        switch (arg.kind) {
            case Arg::Number: {
                std::optional<double> d = toNumber(word);
                if (!d) return bad("a number");
                cmd.numbers.push_back(*d);
                break;
            }
            case Arg::Count:
            case Arg::Id:
            case Arg::Steps: {
                std::optional<long> n = toInteger(word);
                long least_value = arg.kind == Arg::Steps ? 1 : 0;
                if (!n || *n < least_value)
                    return bad(arg.kind == Arg::Steps ? "a whole number of at least 1"
                                                      : "a whole number of at least 0");
                // The value is within int range, which a double holds exactly, so nothing is lost
                // by keeping ids and counts among the coordinates.
                cmd.numbers.push_back(double(*n));
                break;
            }
            case Arg::Word:
                // A key or a file name cut short at a NUL byte would name something else.
                if (word.find('\0') != std::string_view::npos) return bad("free of NUL bytes");
                // The first Word stays: setting has two, so `text` keeps KEY, while VALUE is taken
                // from words[3] below.
                if (cmd.text.empty()) cmd.text = std::string(word);
                break;
            case Arg::Type:
                if (word == "int")
                    cmd.settingType = SettingType::Int;
                else if (word == "float")
                    cmd.settingType = SettingType::Float;
                else if (word == "bool")
                    cmd.settingType = SettingType::Bool;
                else
                    return bad("int, float or bool");
                break;
        }
    }
    // A year of game time is far beyond any run; the bound keeps the frame count in range.
    if ((cmd.kind == CommandKind::Advance || cmd.kind == CommandKind::Autoplay) &&
        (cmd.numbers[0] < 0 || cmd.numbers[0] > 3.2e7)) {
        error = quotedExcerpt(spec->name) + ": SECONDS must be from 0 to 32000000, got " +
                quotedExcerpt(words[1]);
        return false;
    }
    // A plain back passes with `text` empty, which stands for either answer.
    if (cmd.kind == CommandKind::Back && given == 1 && cmd.text != "used" && cmd.text != "unused") {
        error = "'back': the answer must be used or unused, got " + quotedExcerpt(words[1]) +
                " (usage: " + usageOf(*spec) + ")";
        return false;
    }
    // VALUE can be converted only now that TYPE is known. All three arguments are required, so
    // words[3] exists.
    if (cmd.kind == CommandKind::Setting) {
        std::string_view value = words[3];
        auto bad = [&](const char* what) {
            error =
                "'setting': VALUE must be " + std::string(what) + ", got " + quotedExcerpt(value);
            return false;
        };
        switch (cmd.settingType) {
            case SettingType::Int: {
                std::optional<long> n = toInteger(value);
                if (!n) return bad("a whole number for an int");
                cmd.intValue = int(*n);
                break;
            }
            case SettingType::Float: {
                std::optional<double> d = toNumber(value);
                // 1e39 is a finite double but too large for a float, and converting it would be
                // undefined behaviour.
                if (!d || std::fabs(*d) > double(FLT_MAX)) return bad("a number for a float");
                cmd.floatValue = float(*d);
                break;
            }
            case SettingType::Bool:
                if (value == "true")
                    cmd.boolValue = true;
                else if (value == "false")
                    cmd.boolValue = false;
                else
                    return bad("true or false for a bool");
                break;
        }
    }
    command = std::move(cmd);
    return true;
}

}  // namespace runner
