// A scratch directory per test and helpers to run the coffeeshop runner on a script in it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/runner/JsonReader.h"
#include "tests/runner/RunnerProcess.h"

namespace runner_test {

class RunnerFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    // The data directory the runs use (not created beforehand).
    std::string dataDir() const { return path("data"); }
    void writeFile(const std::string& name, const std::string& text) const;
    std::string readFile(const std::string& name) const;
    // Runs the runner headless on `script` (written to script.txt) with --data-dir, plus `extra`.
    RunResult runScript(const std::string& script, std::vector<std::string> extra = {}) const;
    // The files in the data directory (empty if it does not exist).
    std::vector<std::string> dataFiles() const;
    // Parses a snapshot, failing the test if it is not valid JSON.
    static Json snapshot(const std::string& text);
    // Every line of standard output parsed as a snapshot.
    static std::vector<Json> snapshots(const std::string& out);

    std::string dir_;
};

// Depth-first search of a snapshot's node tree for the first node drawing `image`.
const Json* findNodeWithImage(const Json& node, const std::string& image);

}  // namespace runner_test
