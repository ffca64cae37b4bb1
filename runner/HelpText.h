// What `coffeeshop --help` prints and what the manual page says: one text, rendered either as
// plain terminal text or as a man page (roff), so that the two never drift apart.
#pragma once

#include <string>
#include <vector>

namespace runner {

struct HelpItem {
    std::string term;  // an option with its value, or a key
    std::string text;
};

struct HelpSection {
    std::string title;
    std::string intro;  // a paragraph before the items (may be empty)
    std::vector<HelpItem> items;
};

class HelpText {
  public:
    // The one-line summary of the program, after its name.
    static const std::string& summary();
    // The forms of the command line, each without the program's name.
    static const std::vector<std::string>& synopsis();
    static const std::vector<HelpSection>& sections();

    // The text of --help, with `program` as the name in the usage lines.
    static std::string plain(const std::string& program);
    // The manual page, section 6, for `version` ("1.0.0").
    static std::string manPage(const std::string& version);
};

}  // namespace runner
