// The fixture of the screen tests: a fresh engine (GameDriver), every game global and shared flag
// back at its process-start value, and helpers that tap what the player sees.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/SettingsStore.h"
#include "tests/support/GameDriver.h"

namespace screens_test {

// Each test's driver launches a fresh game: every global at its value at program start.
class ScreensTest : public ::testing::Test {
  protected:
    // Taps the centre of the only shown node drawing `file` (fails the test if there is not
    // exactly one).
    void tapImage(const std::string& file);
    // Taps the centre of the only shown label or text item showing `text`.
    void tapText(const std::string& text);
    // The centre of the only shown node drawing `file` / showing `text`.
    eng::Point centreOfImage(const std::string& file) const;
    eng::Point centreOfText(const std::string& text) const;
    // Shown nodes only (a hidden page or arrow does not count).
    std::vector<eng::Node*> shownWithImage(const std::string& file) const;
    std::vector<eng::Node*> shownWithText(const std::string& text) const;
    // Host calls of one method since the last clearLogs.
    int hostCallCount(const std::string& method) const;
    std::vector<std::string> hostArgs(const std::string& method) const;
    // Audio records of one operation ("preload", "play", "stop", ...).
    std::vector<testing_support::AudioCall> audioOps(const std::string& op) const;

    static eng::SettingsStore& store() { return eng::SettingsStore::get(); }
    // The settings as they are on disk (what a restart would read).
    std::string settingsFileText() const;

    testing_support::GameDriver driver;
};

}  // namespace screens_test
