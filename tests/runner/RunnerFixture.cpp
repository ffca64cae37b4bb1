/*
 * Gives each test its own temporary directory, runs the program there on a script, and reads back
 * what it printed or left on disk. SetUp must succeed before the other helpers are of use, since
 * their paths are built from the directory it makes. Printed output goes line by line through the
 * JSON parser, and the resulting trees can be searched by image name.
 */
#include "tests/runner/RunnerFixture.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace runner_test {

void RunnerFixture::SetUp() {
    std::string pattern = (fs::temp_directory_path() / "runner-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the pattern holds the real name afterwards.
    // On failure dir_ stays empty and TearDown removes nothing.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
}

void RunnerFixture::TearDown() {
    std::error_code ec;
    // The error code overload reports a failed removal without throwing out of TearDown.
    if (!dir_.empty()) fs::remove_all(dir_, ec);
}

void RunnerFixture::writeFile(const std::string& name, const std::string& text) const {
    std::ofstream(path(name), std::ios::binary) << text;
}

std::string RunnerFixture::readFile(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

RunResult RunnerFixture::runScript(const std::string& script,
                                   std::vector<std::string> extra) const {
    writeFile("script.txt", script);
    // The bare script name works because the program is started with dir_ as its working
    // directory.
    std::vector<std::string> args = {"--headless", "--script", "script.txt", "--data-dir",
                                     dataDir()};
    args.insert(args.end(), extra.begin(), extra.end());
    return runToEnd(COFFEESHOP_EXE, args, dir_);
}

std::vector<std::string> RunnerFixture::dataFiles() const {
    std::vector<std::string> files;
    std::error_code ec;
    // Iterating a directory that does not exist would throw, and a run may have written no data.
    if (!fs::is_directory(dataDir(), ec)) return files;
    for (const auto& entry : fs::directory_iterator(dataDir()))
        files.push_back(entry.path().filename().string());
    return files;
}

Json RunnerFixture::snapshot(const std::string& text) {
    std::string error;
    std::optional<Json> json = parseJson(text, &error);
    EXPECT_TRUE(json.has_value()) << error << " in: " << text.substr(0, 200);
    // EXPECT_TRUE does not stop the test, so a null value is returned for the caller's lookups to
    // go on with.
    return json.value_or(Json{});
}

std::vector<Json> RunnerFixture::snapshots(const std::string& out) {
    std::vector<Json> all;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line))
        if (!line.empty()) all.push_back(snapshot(line));
    return all;
}

const Json* findNodeWithImage(const Json& node, const std::string& image) {
    // The result points into the given tree, which must outlive it. A node with no children entry
    // gives an empty list, which ends the descent.
    if (node["image"].text == image) return &node;
    for (const Json& child : node["children"].items)
        if (const Json* found = findNodeWithImage(child, image)) return found;
    return nullptr;
}

}  // namespace runner_test
