/*
 * Holds the program's help as data and renders it twice, as the plain text of the usage message
 * and as a man page in roff. Both renderers walk the same synopsis() and sections(), so an option
 * added there appears in both. plain() does its own line breaking through words() and wrap(),
 * while manPage() leaves that to the formatter and only escapes its text with roff(). The tables
 * are built on first use and returned by reference.
 */
#include "runner/HelpText.h"

#include "runner/Product.h"

namespace runner {
namespace {

// The longest line that wrap() makes, one short of 80 columns. A single word longer than the room
// left on a fresh line still runs past it.
constexpr std::size_t kWidth = 79;
// The column where item texts start. plain() leaves at least two spaces between a term and its
// text.
constexpr std::size_t kTermColumn = 26;

// `text` split at spaces, except inside brackets: "[--screenshot FILE [--screenshot-at S]]" stays
// one word, so that a usage line never breaks inside an option.
std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::string word;
    int depth = 0;
    for (char c : text) {
        if (c == '[') ++depth;
        // A closing bracket without an opening one is kept as plain text and doesn't take the
        // depth below zero. An opening one that is never closed would join all the rest into one
        // word.
        if (c == ']' && depth > 0) --depth;
        if (c == ' ' && depth == 0) {
            // Skipping empty words makes a run of spaces count as one and drops spaces at either
            // end.
            if (!word.empty()) out.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) out.push_back(word);
    return out;
}

// The words of `text` laid out in lines of at most kWidth columns, the first starting at column
// `first` (already written by the caller), the rest indented by `indent`.
std::string wrap(const std::string& text, std::size_t first, std::size_t indent) {
    std::string out;
    // Counts the characters already on the line, including the caller's lead, which is not part of
    // the returned text.
    std::size_t column = first;
    bool lineEmpty = true;
    for (const std::string& word : words(text)) {
        // The 1 is the space before the word. At column 70 a word of 8 letters still fits, 70 + 1
        // + 8 = 79, while one of 9 moves to the next line. The first word on a line is never
        // moved, or a word too long for any line would leave empty lines behind.
        if (!lineEmpty && column + 1 + word.size() > kWidth) {
            out += '\n';
            out.append(indent, ' ');
            // The indent counts towards the width, so continuation lines end at the same right
            // edge.
            column = indent;
            lineEmpty = true;
        }
        if (!lineEmpty) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        lineEmpty = false;
    }
    return out;
}

// Text as roff: backslashes and hyphens escaped, and no line starting with a control character.
std::string roff(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    // Runs after the loop, because the backslash it adds would otherwise be escaped itself. A text
    // such as ".x" becomes "\&.x", which roff prints as text instead of taking it for a request.
    // Only the very first character is looked at, so the text must not contain line breaks.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
    return out;
}

// Changes ASCII letters only and does not depend on the locale: "Files" becomes "FILES" for a man
// page heading.
std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return s;
}

}  // namespace

const std::string& HelpText::summary() {
    static const std::string text = std::string(product::kGameName) +
                                    ", a coffee-shop serving game with the cupcake catching game "
                                    "Sprinklo!";
    return text;
}

// One entry per way to call the program, without the program's name, which each renderer puts in
// front. Optional parts stand in brackets, which words() uses to keep an option and its value on
// one line.
const std::vector<std::string>& HelpText::synopsis() {
    static const std::vector<std::string> forms = {
        "[--scale N] [--content-scale 1|2|4] [--fullscreen] [--mute] [--autoplay] [--record FILE] "
        "[--screenshot FILE [--screenshot-at SECONDS]] [--assets DIR] [--script FILE] [--data-dir "
        "DIR] [--seed N]",
        "--headless --script FILE|- [--content-scale 1|2|4] [--data-dir DIR] [--assets DIR] "
        "[--seed N]",
        "[--headless] --autoplay [--autoplay-game shop|hard|minigame] [--autoplay-seconds N] "
        "[--script FILE] [--data-dir DIR] [--seed N]",
        "--help | --version",
    };
    return forms;
}

// The texts are plain, with no roff markup and no line breaks: wrap() splits only at spaces and
// would miscount the columns after a break, and roff() would not guard the start of a second line.
// A section with an empty intro has items only.
const std::vector<HelpSection>& HelpText::sections() {
    static const std::vector<HelpSection> all = {
        {"Description",
         "Without --headless the game opens in a window (playing the script in it first, if one "
         "is given). With --headless it runs the script (one command per line; see "
         "docs/runner.md) on a fixed 1/60 s step, with no window. Without a display (neither "
         "DISPLAY nor WAYLAND_DISPLAY set) the window cannot open: the program says so and ends "
         "with status 1; `coffeeshop --headless --autoplay` is the headless demo, and "
         "SDL_VIDEODRIVER=offscreen runs the window without a screen (for screenshots).",
         {}},
        {"Options of the window",
         "",
         {
             {"--scale N",
              "a window of 480N x 320N pixels (1 to 8, default 2), and never larger than the "
              "screen's usable area: a larger N is lowered, with a note"},
             {"--content-scale 1|2|4",
              "the pictures' pixels per point: 1, 2 or 4 (the 480 x 320 layout is the same); "
              "default: the smallest at least the window's pixels per point, 4 at most. "
              "Headless runs take it too (default 1); their snapshots differ only in "
              "\"contentScale\""},
             {"--fullscreen", "start in full screen"},
             {"--mute",
              "open no sound device (the game's sound calls are still taken and recorded); M "
              "cannot bring the sound back in this run"},
             {"--data-dir DIR",
              "where settings.txt (saved runs and high scores) and desktop.txt (the window's "
              "volume) live; default $XDG_DATA_HOME/coffeeshop, else "
              "~/.local/share/coffeeshop"},
             {"--assets DIR",
              "the game's asset folder; default: found from the program's own location "
              "(../share/coffeeshop when installed)"},
             {"--seed N", "srand48(N) before launch, as in headless runs (for recordings)"},
             {"--record FILE", "write the session's input as a runner script"},
             {"--script FILE", "play a runner script in the window, then hand over to the player"},
             {"--screenshot FILE",
              "write what the window shows as PNG: after the script, at --screenshot-at, or else "
              "when the window closes"},
             {"--screenshot-at SECONDS",
              "take the screenshot after that many seconds of frames since launch, and end"},
         }},
        {"Keys and mouse in the window",
         "",
         {
             {"left mouse button", "a finger: press, drag, release"},
             {"right mouse button",
              "held: a second finger, still where it was pressed (with the left button, a "
              "two-finger gesture)"},
             {"Ctrl + click", "pins a second finger there; the next Ctrl + click lifts it"},
             {"M", "sound off and on"},
             {"- and =",
              "volume down and up in steps of 10% (also + and the keypad's - and +); the volume "
              "and M are kept in desktop.txt for the next run"},
             {"Escape",
              "Back: what the screen's own way back does (its Back button, NO on a question); "
              "in a level it pauses, and on the pause board it resumes; nothing on the title "
              "menu"},
             {"Space and P", "pause and resume a level (nothing on the other screens)"},
             {"F11, Alt + Enter", "full screen on and off"},
             {"Ctrl + Q", "quit (as closing the window does)"},
             {"leaving the window", "the game pauses (it goes to the background) until it is back"},
         }},
        {"Headless runs and the bot",
         "",
         {
             {"--headless",
              "no window: run --script FILE (- for standard input), or the bot with --autoplay"},
             {"--autoplay",
              "a bot plays through touches (docs/autoplay.md): it walks the menus to the game "
              "and plays it, printing a line as each level ends; in the window it is a demo to "
              "watch"},
             {"--autoplay-game GAME", "what the bot plays: shop (default), hard or minigame"},
             {"--autoplay-seconds N",
              "headless: the game seconds the bot plays after the script (default 600 without "
              "a script)"},
             {"back [used|unused]",
              "the script command for the player's Back (Escape, Android's Back); with used or "
              "unused the run stops with status 1 unless the game answered so. Every script "
              "command is in docs/runner.md"},
             {"--help, --version", "this text; the program's version"},
         }},
        {"Files",
         "",
         {
             {"DATA/settings.txt",
              "the game's saved runs and high scores, in the data folder (see --data-dir)"},
             {"DATA/desktop.txt",
              "the window's volume and whether the sound is off; the game never reads it"},
             {"PREFIX/share/coffeeshop",
              "the game's assets once installed, found from the program's place in PREFIX/bin"},
         }},
    };
    return all;
}

// The program's name is a parameter and counts towards the layout, so a longer name makes the
// synopsis wrap sooner.
std::string HelpText::plain(const std::string& program) {
    std::string out;
    const std::string lead = "usage: ";
    for (std::size_t i = 0; i < synopsis().size(); ++i) {
        // Later forms get blanks as wide as "usage: ", so the program's name lines up in each. For
        // "coffeeshop" the start is 7 + 10 + 1 = 18 columns, and wrapped lines are indented by 11,
        // four past the name.
        std::string start = (i == 0 ? lead : std::string(lead.size(), ' ')) + program + " ";
        out += start + wrap(synopsis()[i], start.size(), lead.size() + 4) + "\n";
    }
    for (const HelpSection& section : sections()) {
        out += "\n" + section.title + ":\n";
        if (!section.intro.empty()) out += "  " + wrap(section.intro, 2, 2) + "\n";
        for (const HelpItem& item : section.items) {
            std::string line = "  " + item.term;
            // "--content-scale 1|2|4" takes 23 columns with its indent, and 23 + 2 fits in 26, so
            // its text starts on the same line after 3 spaces. "--screenshot-at SECONDS" takes 25,
            // and 27 is too many, so its text goes to the next line.
            if (line.size() + 2 > kTermColumn)
                line += "\n" + std::string(kTermColumn, ' ');
            else
                line += std::string(kTermColumn - line.size(), ' ');
            // Both branches above end exactly at kTermColumn, so it serves as the first column and
            // as the indent.
            out += line + wrap(item.text, kTermColumn, kTermColumn) + "\n";
        }
    }
    return out;
}

// Builds the page by plain joining, with one request or text per line. Text from the tables goes
// through roff(), while the requests written here are already in roff form and must not.
std::string HelpText::manPage(const std::string& version) {
    std::string out;
    // The empty quotes hold the place of the date, so that the version lands in the field after
    // it.
    out += ".TH COFFEESHOP 6 \"\" \"coffeeshop " + roff(version) + "\" \"Games\"\n";
    out += ".SH NAME\ncoffeeshop \\- " + roff(summary()) + "\n";
    out += ".SH SYNOPSIS\n";
    for (std::size_t i = 0; i < synopsis().size(); ++i) {
        // Without the break the formatter would fill the forms together into one paragraph.
        if (i > 0) out += ".br\n";
        out += ".B coffeeshop\n" + roff(synopsis()[i]) + "\n";
    }
    for (const HelpSection& section : sections()) {
        out += ".SH " + roff(upper(section.title)) + "\n";
        // An empty intro is skipped, since it would put a blank line into the page.
        if (!section.intro.empty()) out += roff(section.intro) + "\n";
        // After .TP the first line is the hanging term and the next its indented text, so neither
        // may be left out or split over lines.
        for (const HelpItem& item : section.items)
            out += ".TP\n.B " + roff(item.term) + "\n" + roff(item.text) + "\n";
    }
    return out;
}

}  // namespace runner
