/*
 * Finds what the player sees by picture or text, turns it into a point and taps it, and filters
 * the driver's logs of host and audio calls. Lookups take the driver's matching nodes, keep those
 * shown on their own, and insist on exactly one before giving its centre. The log helpers only
 * read, so their results reach back to the last time the driver's logs were cleared. Settings are
 * read back from the file itself, apart from the store's values in memory.
 */
#include "tests/screens/ScreensFixture.h"

#include <fstream>
#include <sstream>

#include "bridge/BrowserLauncher.h"
#include "campaign/GameGlobals.h"
#include "common/SharedFlags.h"
#include "engine/Menu.h"
#include "minigame/EGGlobals.h"

namespace screens_test {

namespace {

// A menu item and the sprite or label inside it show the same picture: count the item only.
bool shownOnItsOwn(const eng::Node* n) {
    // A node without a parent counts as standing on its own, since the cast of a null pointer
    // gives null.
    return n->isShown() && !dynamic_cast<const eng::MenuItem*>(n->getParent());
}

}  // namespace

std::vector<eng::Node*> ScreensTest::shownWithImage(const std::string& file) const {
    std::vector<eng::Node*> out;
    for (eng::Node* n : driver.nodesWithImage(file))
        if (shownOnItsOwn(n)) out.push_back(n);
    return out;
}

std::vector<eng::Node*> ScreensTest::shownWithText(const std::string& text) const {
    std::vector<eng::Node*> out;
    for (eng::Node* n : driver.nodesWithText(text))
        if (shownOnItsOwn(n)) out.push_back(n);
    return out;
}

eng::Point ScreensTest::centreOfImage(const std::string& file) const {
    auto nodes = shownWithImage(file);
    // An ASSERT cannot be used in a function that returns a value, so a wrong count is recorded
    // and the test goes on. With no match the negative point keeps a following tap away from the
    // buttons; with several, the first is used.
    EXPECT_EQ(nodes.size(), 1u) << file;
    return nodes.empty() ? eng::Point(-100, -100) : driver.worldCentre(nodes[0]);
}

eng::Point ScreensTest::centreOfText(const std::string& text) const {
    auto nodes = shownWithText(text);
    EXPECT_EQ(nodes.size(), 1u) << text;
    return nodes.empty() ? eng::Point(-100, -100) : driver.worldCentre(nodes[0]);
}

void ScreensTest::tapImage(const std::string& file) {
    driver.tap(centreOfImage(file));
}
void ScreensTest::tapText(const std::string& text) {
    driver.tap(centreOfText(text));
}

int ScreensTest::hostCallCount(const std::string& method) const {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& call : driver.hostCalls()) n += call.method == method;
    return n;
}

std::vector<std::string> ScreensTest::hostArgs(const std::string& method) const {
    std::vector<std::string> out;
    for (const auto& call : driver.hostCalls())
        if (call.method == method) out.push_back(call.arg);
    return out;
}

std::vector<testing_support::AudioCall> ScreensTest::audioOps(const std::string& op) const {
    std::vector<testing_support::AudioCall> out;
    for (const auto& a : driver.audio())
        if (a.op == op) out.push_back(a);
    return out;
}

std::string ScreensTest::settingsFileText() const {
    // A file that cannot be opened gives an empty string, so a search in the result finds nothing
    // and the calling test fails there.
    std::ifstream in(driver.settingsPath());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace screens_test
