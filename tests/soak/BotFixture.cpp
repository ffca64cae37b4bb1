/*
 * Drives the real game frame by frame with the bot's touches and reports what the running scene
 * and the process hold. The constructor seeds the random sequence and puts an empty scene on
 * stage; a start method then requests a run and spends one frame bringing it up. After that,
 * play() alternates bot and frame. The texture queries walk the node tree of the running scene, so
 * their answers hold only until the next scene change.
 */
#include "tests/soak/BotFixture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bridge/BrowserLauncher.h"
#include "campaign/GameEngine.h"
#include "campaign/GameGlobals.h"
#include "common/SharedFlags.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/SceneManager.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "minigame/EGGameplayScene.h"
#include "minigame/EGGlobals.h"

namespace {

void addTexture(const eng::Texture* t, std::set<std::string>& out) {
    if (t) out.insert(t->file());
}

void collectTextures(const eng::Node* node, std::set<std::string>& out) {
    // The casts are tested independently, and a null result just skips that kind of node. The set
    // merges files shared by several nodes.
    if (auto* sprite = dynamic_cast<const eng::Sprite*>(node))
        addTexture(sprite->getTexture(), out);
    if (auto* batch = dynamic_cast<const eng::SpriteBatch*>(node))
        addTexture(batch->getTexture(), out);
    if (auto* atlas = dynamic_cast<const eng::LabelAtlas*>(node))
        addTexture(atlas->getTexture(), out);
    if (auto* item = dynamic_cast<const eng::MenuItemSprite*>(node)) {
        if (item->normalSprite()) addTexture(item->normalSprite()->getTexture(), out);
        if (item->selectedSprite()) addTexture(item->selectedSprite()->getTexture(), out);
    }
    for (const auto& child : node->getChildren()) collectTextures(child.get(), out);
}

}  // namespace

void CountingTouchSink::began(int id, eng::Point p) {
    ++downs;
    eng::Node* screen = nullptr;
    if (eng::Scene* scene = eng::SceneManager::get().runningScene())
        for (const auto& child : scene->getChildren())
            if (child->screenClass()) {
                // Looked up before the touch is passed on, since handling it may change the scene.
                // With no screen on stage an empty name is stored, keeping one entry per touch
                // down.
                screen = child.get();
                break;
            }
    screensTouched.push_back(screen ? screen->screenClass() : "");
    DispatcherTouchSink::began(id, p);
}

BotTest::BotTest() : bot(sink) {
    srand48(kSeed);
    bot.setReporter([this](const std::string& line) { lines.push_back(line); });
    // The controller's scenes replace a running one.
    driver.start(eng::Scene::create().get());
}

BotTest::~BotTest() {
    // Every scene leaves the stage and is released before the process ends, so a leak checker
    // sees only what the game really lost.
    driver.frames(1);
}

void BotTest::startNormalRun() {
    GameEngine::sharedEngine()->start();
    driver.frames(1);
}

void BotTest::startHardRun() {
    GameEngine::sharedEngine()->startHard();
    driver.frames(1);
}

void BotTest::startMiniGameRun() {
    // The run's globals are set before the play field is created.
    setNewEggRunValues();
    eng::SceneManager::get().replaceScene(EGGameplayScene::scene().get());
    driver.frames(1);
}

bool BotTest::play(double maxSeconds, const std::function<bool()>& done,
                   const std::function<void()>& eachFrame) {
    // Game time at 60 frames a second, not wall time: 0.2 s gives 12 frames.
    const long frames = long(maxSeconds * 60);
    for (long i = 0; i < frames; ++i) {
        if (done()) return true;
        bot.beforeFrame();
        driver.frames(1);
        if (eachFrame) eachFrame();
    }
    // The last frame may have met the condition, so it is checked once more.
    return done();
}

std::set<std::string> BotTest::texturesInUse() {
    std::set<std::string> files;
    if (eng::Scene* scene = eng::SceneManager::get().runningScene()) collectTextures(scene, files);
    return files;
}

std::vector<std::string> BotTest::strayCachedTextures() {
    // With no running scene this set is empty, and every cached file counts as stray.
    std::set<std::string> used = texturesInUse();
    std::vector<std::string> stray;
    for (const std::string& file : eng::TextureCache::get().cachedFiles())
        if (!used.count(file)) stray.push_back(file);
    return stray;
}

long BotTest::residentKb() {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmRSS:", 6) == 0) {
            // strtol skips the padding and stops at the unit, so "VmRSS:   5120 kB" gives 5120.
            kb = std::strtol(line + 6, nullptr, 10);
            break;
        }
    std::fclose(f);
    return kb;
}
