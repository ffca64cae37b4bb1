// --help and the manual page come from one text: everything --help lists is in the manual, the
// keys of the window are listed, and the manual is well-formed roff.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "runner/HelpText.h"

namespace {

namespace fs = std::filesystem;
using runner::HelpText;

// `text` as the manual shows it: roff's escapes for hyphens and backslashes.
std::string asRoff(std::string text) {
    std::string out;
    for (char c : text) out += c == '-' ? std::string("\\-") : std::string(1, c);
    return out;
}

TEST(HelpTextTest, TheManualHoldsEveryOptionAndKeyOfHelp) {
    std::string help = HelpText::plain("coffeeshop");
    std::string man = HelpText::manPage("1.2.3");
    EXPECT_NE(man.find(".TH COFFEESHOP 6 \"\" \"coffeeshop 1.2.3\""), std::string::npos);
    int items = 0;
    for (const auto& section : HelpText::sections()) {
        EXPECT_NE(help.find(section.title + ":"), std::string::npos) << section.title;
        for (const auto& item : section.items) {
            ++items;
            EXPECT_NE(help.find("  " + item.term), std::string::npos) << item.term;
            EXPECT_NE(man.find(".B " + asRoff(item.term) + "\n"), std::string::npos) << item.term;
            // The text's first words, in both (the plain text is wrapped after them).
            std::string start = item.text.substr(0, item.text.find(' ', 12));
            EXPECT_NE(help.find(start), std::string::npos) << item.term;
            EXPECT_NE(man.find(asRoff(start)), std::string::npos) << item.term;
        }
    }
    EXPECT_GT(items, 20);
}

TEST(HelpTextTest, HelpListsTheWindowsKeys) {
    std::string help = HelpText::plain("coffeeshop");
    for (const char* key :
         {"\n  M ", "\n  - and = ", "\n  F11, Alt + Enter ", "\n  Escape ", "\n  Space and P ",
          "\n  Ctrl + Q ", "\n  left mouse button", "\n  Ctrl + click"})
        EXPECT_NE(help.find(key), std::string::npos) << key;
    for (std::istringstream lines(help); !lines.eof();) {
        std::string line;
        std::getline(lines, line);
        EXPECT_LE(line.size(), 79u) << line;
    }
}

TEST(HelpTextTest, TheManualRendersWithoutWarnings) {
    if (std::system("command -v groff >/dev/null 2>&1") != 0) GTEST_SKIP() << "no groff";
    std::string pattern = (fs::temp_directory_path() / "manpage-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    std::string page = pattern + "/coffeeshop.6", log = pattern + "/groff.log";
    std::ofstream(page) << HelpText::manPage("1.0.0");
    int status = std::system(("groff -man -Tutf8 -ww -z '" + page + "' 2>'" + log + "'").c_str());
    std::ifstream in(log);
    std::stringstream warnings;
    warnings << in.rdbuf();
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(warnings.str(), "");
    // No text line may start with a control character: it would vanish as a request.
    std::istringstream lines(HelpText::manPage("1.0.0"));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || (line[0] != '.' && line[0] != '\'')) continue;
        EXPECT_TRUE(line.rfind(".TH ", 0) == 0 || line.rfind(".SH ", 0) == 0 ||
                    line.rfind(".B ", 0) == 0 || line == ".TP" || line == ".br")
            << line;
    }
    std::error_code ec;
    fs::remove_all(pattern, ec);
}

}  // namespace
