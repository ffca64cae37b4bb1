// desktop.txt, the window's own volume and mute: read back as written, damaged files reported
// line by line without losing the rest, and the volume keys' steps.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "runner/window/DesktopSettings.h"

namespace {

namespace fs = std::filesystem;
using window::DesktopSettings;

// Gives each test a new temporary directory, so path() names nothing until the test saves or
// writes there, and no settings carry over between tests.
class DesktopSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so it needs this writable string;
        // afterwards pattern holds the real directory name.
        std::string pattern = (fs::temp_directory_path() / "desktop-settings-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // With an error_code, remove_all reports failure through ec instead of throwing out of the
        // teardown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Binary mode keeps the \r\n and BOM bytes of the cases exactly as given. The temporary stream
    // closes at the end of its statement, so the text is on disk before the path is returned.
    std::string file(const std::string& text) const {
        std::ofstream(path(), std::ios::binary) << text;
        return path();
    }
    std::string path() const { return dir_ + "/desktop.txt"; }
    std::string dir_;
};

TEST_F(DesktopSettingsTest, WhatIsSavedIsReadBack) {
    DesktopSettings s;
    s.volume = 30;
    s.muted = true;
    std::string error;
    ASSERT_TRUE(s.save(path(), error)) << error;
    std::string warnings;
    DesktopSettings back = DesktopSettings::load(path(), warnings);
    EXPECT_EQ(warnings, "");
    EXPECT_EQ(back.volume, 30);
    EXPECT_TRUE(back.muted);
    EXPECT_FALSE(fs::exists(path() + ".tmp"));
}

TEST_F(DesktopSettingsTest, DamagedFilesKeepWhatCanBeReadAndSayWhatCannot) {
    struct Case {
        const char* text;
        int volume;
        bool muted;
        const char* warning;  // part of the warning, or "" for none
    };
    // A rejected value leaves the default, 100 or false, while the other lines still count. The -5
    // case tells rejection from clamping: clamping would give 0, but 100 is expected.
    const Case cases[] = {
        {"volume = 40\nmuted = true\n", 40, true, ""},
        {"  volume=0  \r\n# a comment\n\nmuted =false", 0, false, ""},
        {"volume = 140\nmuted = true\n", 100, true,
         ":1: volume needs a whole number from 0 to 100"},
        {"volume = -5\n", 100, false, "got '-5'"},
        {"volume = 5x\nmuted = yes\n", 100, false, ":2: muted needs true or false"},
        {"volume = 99999999999999999999\n", 100, false, "volume needs"},
        {"volume 40\nmuted = true\n", 100, true, ":1: expected 'name = value'"},
        {"window = 3\nvolume = 20\n", 20, false, ""},  // another version's setting
        {"\xef\xbb\xbfvolume = 20\n", 20, false, ""},  // written by an editor that adds a BOM
    };
    for (const Case& c : cases) {
        std::string warnings;
        DesktopSettings s = DesktopSettings::load(file(c.text), warnings);
        EXPECT_EQ(s.volume, c.volume) << c.text;
        EXPECT_EQ(s.muted, c.muted) << c.text;
        // An empty string is found in any text, so the cases without a warning need an exact
        // comparison instead.
        if (*c.warning)
            EXPECT_NE(warnings.find(c.warning), std::string::npos) << c.text << "\n" << warnings;
        else
            EXPECT_EQ(warnings, "") << c.text;
    }
}

TEST_F(DesktopSettingsTest, MissingFilesGiveTheDefaultsAndOddOnesAWarning) {
    std::string warnings;
    DesktopSettings s = DesktopSettings::load(dir_ + "/none.txt", warnings);
    EXPECT_EQ(warnings, "");
    EXPECT_EQ(s.volume, 100);
    EXPECT_FALSE(s.muted);

    // A directory under the file's name exists but can be neither read as settings nor replaced by
    // a save.
    fs::create_directory(path());
    s = DesktopSettings::load(path(), warnings);
    EXPECT_NE(warnings.find("cannot be read"), std::string::npos);
    EXPECT_EQ(s.volume, 100);
    std::string error;
    EXPECT_FALSE(s.save(path(), error));
    EXPECT_NE(error, "");
    EXPECT_FALSE(fs::exists(path() + ".tmp"));

    // 70 * 1024 is 71680 bytes, above the limit of 65536. The text is one long comment, so only
    // its length can cause the warning.
    std::string huge(70 * 1024, '#');
    warnings.clear();
    // The directory must go first, or file() could not create a file under the same name.
    fs::remove(path());
    s = DesktopSettings::load(file(huge), warnings);
    EXPECT_NE(warnings.find("longer than 64 KiB"), std::string::npos);
}

TEST_F(DesktopSettingsTest, TheVolumeKeysStepByTenWithinZeroToHundred) {
    struct Case {
        int from;
        int louder, quieter;
    };
    // Values between tens go to the neighbouring ten: 35 becomes 40 or 30, not 45 or 25. At 100
    // and 0 the outward step changes nothing.
    const Case cases[] = {{100, 100, 90}, {0, 10, 0}, {50, 60, 40}, {35, 40, 30}, {5, 10, 0}};
    for (const Case& c : cases) {
        DesktopSettings up, down;
        up.volume = down.volume = c.from;
        up.louder();
        down.quieter();
        EXPECT_EQ(up.volume, c.louder) << c.from;
        EXPECT_EQ(down.volume, c.quieter) << c.from;
    }
    DesktopSettings s;
    s.volume = 50;
    // Half volume gives 0.5 * 0.5 = 0.25, where a linear gain would give 0.5.
    EXPECT_FLOAT_EQ(s.gain(), 0.25f);
    s.volume = 0;
    EXPECT_EQ(s.gain(), 0.0f);
}

}  // namespace
