/*
 * Runs one launched game at a time for tests. launch() wires a new data folder, the recording
 * audio backend and the host-call recorder into an app::Launch; frames and touches then go through
 * that launch, while scene queries ask the engine's SceneManager for the running scene. The audio
 * and host logs belong to the process, not to a driver, so drivers alive together would share
 * them. Only tap, drag, start and advance run frames of their own accord: after down, move, up or
 * cancel the test must run them itself.
 */
#include "tests/support/GameDriver.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "app/Launch.h"
#include "bridge/BrowserLauncher.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/SceneManager.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

namespace testing_support {
namespace {

std::vector<AudioCall> gAudio;
// recordHostCall is a free function with no driver to reach, so its log lives at file level, as
// the audio log does.
std::vector<HostCallRecord> gHost;

long currentFrame() {
    return eng::SceneManager::get().frame();
}

class RecordingAudio : public eng::AudioBackend {
  public:
    void preloadEffect(const std::string& file) override {
        gAudio.push_back({currentFrame(), "preload", file});
    }
    unsigned playEffect(const std::string& file, bool loop) override {
        unsigned id = next_++;
        gAudio.push_back({currentFrame(), "play", file, loop, id});
        return id;
    }
    void stopEffect(unsigned id) override {
        // The name stays empty because a stop is known only by its id; the matching "play" record
        // has the file.
        gAudio.push_back({currentFrame(), "stop", "", false, id});
    }
    void playBackgroundMusic(const std::string& file, bool loop) override {
        gAudio.push_back({currentFrame(), "music", file, loop});
    }
    void stopBackgroundMusic() override { gAudio.push_back({currentFrame(), "stopMusic", ""}); }
    void pauseBackgroundMusic() override { gAudio.push_back({currentFrame(), "pauseMusic", ""}); }
    void resumeBackgroundMusic() override { gAudio.push_back({currentFrame(), "resumeMusic", ""}); }
    void pauseAllEffects() override { gAudio.push_back({currentFrame(), "pauseEffects", ""}); }
    void resumeAllEffects() override { gAudio.push_back({currentFrame(), "resumeEffects", ""}); }

  private:
    // Neither clearLogs nor a relaunch resets this, so ids depend on what ran earlier in the
    // process. Match a stop to its play rather than expecting id 1.
    unsigned next_ = 1;
};

RecordingAudio gRecordingAudio;

void recordHostCall(const char* method, const char* arg) {
    // hasArg keeps a call without an argument apart from one with an empty string, since both
    // store "".
    gHost.push_back({currentFrame(), method, arg != nullptr, arg ? arg : ""});
}

}  // namespace

namespace {

std::string makeDataDir() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/coffeeshop-test-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so it needs a writable buffer with its own
    // terminating zero.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    return mkdtemp(buffer.data()) ? std::string(buffer.data()) : std::string();
}

}  // namespace

GameDriver::GameDriver() {
    launch();
}

GameDriver::~GameDriver() {
    end();
}

void GameDriver::relaunch() {
    // Must come first: launch() overwrites dir_, and the old folder could then no longer be found
    // and removed.
    end();
    launch();
}

void GameDriver::launch() {
    // Set before settingsPath() is called below, which builds on it.
    dir_ = makeDataDir();
    app::LaunchServices services;
    services.assetRoot = ASSETS_DIR;
    services.settingsFile = settingsPath();
    services.audio = &gRecordingAudio;
    services.hostCalls = &recordHostCall;
    services.startGame = false;  // each test puts its own screen on stage
    launch_ = std::make_unique<app::Launch>(services);
    // Drops whatever start-up recorded, so a test's logs begin with its own actions.
    clearLogs();
}

void GameDriver::end() {
    // The launch ends while its folder still exists, and only then is the folder removed.
    launch_.reset();
    std::error_code ec;
    // With an error code a failed removal does not throw, which matters because the destructor
    // comes through here.
    std::filesystem::remove_all(dir_, ec);
}

void GameDriver::start(eng::Scene* scene) {
    eng::SceneManager::get().runWithScene(scene);
    frames(1);
}

void GameDriver::frames(int n) {
    launch_->frames(n);
}

void GameDriver::advance(double seconds) {
    // Rounds to the nearest frame: 0.03 s is 1.8, so 2 frames, while 0.008 s is 0.48 and runs
    // none.
    frames(int(std::lround(seconds * 60.0)));
}

void GameDriver::down(int id, eng::Point p) {
    launch_->touchBegan(id, p);
}
void GameDriver::move(int id, eng::Point p) {
    launch_->touchMoved(id, p);
}
void GameDriver::up(int id, eng::Point p) {
    launch_->touchEnded(id, p);
}

void GameDriver::cancel(int id, eng::Point p) {
    launch_->touchCancelled(id, p);
}

void GameDriver::tap(eng::Point p) {
    // tap and drag both use touch id 1, so a finger held down meanwhile needs another id.
    down(1, p);
    frames(1);
    up(1, p);
    frames(1);
}

void GameDriver::drag(eng::Point a, eng::Point b, int steps) {
    down(1, a);
    for (int i = 1; i <= steps; ++i) {
        // t runs from 1/steps to 1, so the last move already lands on b. From x 100 to 200 in 4
        // steps the moves are at 125, 150, 175 and 200.
        float t = float(i) / float(steps);
        move(1, {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        frames(1);
    }
    up(1, b);
    frames(1);
}

eng::Node* GameDriver::screen() const {
    eng::Scene* scene = eng::SceneManager::get().runningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren())
        if (child->screenClass()) return child.get();
    return nullptr;
}

std::string GameDriver::screenClass() const {
    eng::Node* s = screen();
    // screen() returns only nodes whose class name is not null, so the string is built from a real
    // name.
    return s ? s->screenClass() : "";
}

const std::vector<AudioCall>& GameDriver::audio() const {
    // This is the live log, not a copy: a reference kept across clearLogs() sees it emptied.
    return gAudio;
}
const std::vector<HostCallRecord>& GameDriver::hostCalls() const {
    return gHost;
}
void GameDriver::clearLogs() {
    gAudio.clear();
    gHost.clear();
}

std::vector<std::string> GameDriver::effectsPlayed() const {
    std::vector<std::string> out;
    for (const auto& a : gAudio)
        if (a.op == "play") out.push_back(a.name);
    return out;
}

std::vector<std::string> GameDriver::hostMethods() const {
    std::vector<std::string> out;
    for (const auto& h : gHost) out.push_back(h.method);
    return out;
}

void GameDriver::collect(eng::Node* root, std::vector<eng::Node*>& out) {
    // With no running scene the root is null and the search simply finds nothing.
    if (!root) return;
    out.push_back(root);
    for (const auto& child : root->getChildren()) collect(child.get(), out);
}

// Parents come before their children. The pointers own nothing, so search again after frames that
// may remove nodes.
std::vector<eng::Node*> GameDriver::allNodes() const {
    std::vector<eng::Node*> out;
    collect(eng::SceneManager::get().runningScene(), out);
    return out;
}

std::string GameDriver::imageOf(const eng::Node* node) {
    if (auto* item = dynamic_cast<const eng::MenuItem*>(node)) return item->imageFile();
    if (auto* sprite = dynamic_cast<const eng::Sprite*>(node))
        return sprite->getTexture() ? sprite->getTexture()->file() : "";
    if (auto* batch = dynamic_cast<const eng::SpriteBatch*>(node))
        return batch->getTexture() ? batch->getTexture()->file() : "";
    return "";
}

std::vector<eng::Node*> GameDriver::nodesWithImage(const std::string& file) const {
    std::vector<eng::Node*> out;
    // imageOf gives "" for nodes without an image, so an empty `file` matches all of those.
    for (eng::Node* n : allNodes())
        if (imageOf(n) == file) out.push_back(n);
    return out;
}

std::vector<eng::Node*> GameDriver::nodesWithText(const std::string& text) const {
    std::vector<eng::Node*> out;
    for (eng::Node* n : allNodes()) {
        if (auto* label = dynamic_cast<eng::LabelTTF*>(n); label && label->getString() == text)
            out.push_back(n);
        else if (auto* item = dynamic_cast<eng::MenuItemFont*>(n); item && item->text() == text)
            out.push_back(n);
    }
    return out;
}

eng::Point GameDriver::worldCentre(const eng::Node* node) {
    eng::Size s = node->getContentSize();
    // The centre is taken in the node's own coordinates, (40, 20) for an 80 x 40 node, and then
    // converted.
    return node->convertToWorldSpace({s.width / 2, s.height / 2});
}

}  // namespace testing_support
