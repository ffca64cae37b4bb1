#include "campaign/GameEngine.h"

#include <cmath>

#include "bridge/BrowserLauncher.h"
#include "campaign/GameGlobals.h"
#include "common/CappedCount.h"
#include "common/Navigation.h"
#include "common/SharedFlags.h"
#include "engine/Audio.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "engine/TextureCache.h"
#include "shop/GameplayScene.h"

GameEngine* GameEngine::engineInstance = nullptr;

namespace {

constexpr int kShopTypes = 8;

// A saved shop type outside 1..8 is brought back into the same eight-step cycle.
int shopTypeInCycle(int type) {
    if (type >= 1 && type <= kShopTypes) return type;
    const long long zeroBased = (static_cast<long long>(type) - 1) % kShopTypes;
    return static_cast<int>((zeroBased + kShopTypes) % kShopTypes) + 1;
}

// A saved interval that is not a finite positive number becomes the shortest one, so that the
// run goes on and the next save writes a readable value again.
float savedInterval(float seconds) {
    return std::isfinite(seconds) && seconds > 0 ? seconds : GameEngine::kShortestInterval;
}

}  // namespace

GameEngine* GameEngine::sharedEngine() {
    if (!engineInstance) {
        engineInstance = new GameEngine();
        engineInstance->retain();  // held for the life of the process
    }
    return engineInstance;
}

GameEngine::GameEngine() = default;

bool GameEngine::init() {
    adNumber = 0;
    return true;
}

float GameEngine::usableInterval(float seconds) {
    return seconds >= kShortestInterval ? seconds : kShortestInterval;
}

void GameEngine::zeroOrders() {
    for (int& code : assembledOrder) code = 0;
    for (auto& order : placeOrders)
        for (int& code : order) code = 0;
    for (int& taken : placeTaken) taken = 0;
}

void GameEngine::setupEngine() {
    zeroOrders();
}

void GameEngine::showNewShop() {
    eng::Ref<eng::Scene> shop = GameplayScene::scene();
    shopScene = shop.get();
    eng::SceneManager::get().replaceScene(shop.get());
}

void GameEngine::openShop() {
    eng::TextureCache::get().purge();
    showNewShop();
    BrowserLauncher::centerMoPub();
    BrowserLauncher::showMoPub();
}

void GameEngine::start() {
    isHard = false;
    setupEngine();
    newLevel = 1;
    currentLevel = 1;
    score = 0;
    goalScore = 30;
    goalIncrease = 40;
    timeLeft = 180.0f;
    spawnRate = 3.0f;
    patience = 7.0f;
    movementSpeed = 5.0f;
    openShop();
}

void GameEngine::startHard() {
    isHard = true;
    setupEngine();
    newLevel = 1;
    currentLevel = 1;
    score = 0;
    goalScore = 250;
    goalIncrease = 500;
    timeLeft = 180.0f;
    spawnRate = 1.4f;
    patience = 1.9f;
    movementSpeed = 2.0f;
    openShop();
}

void GameEngine::continued() {
    eng::SettingsStore& store = eng::SettingsStore::get();
    timeLeft = 180.0f;
    newLevel = store.getInteger("lvlTypeSave", 0);
    currentLevel = store.getInteger("levelSave", 0);
    score = store.getInteger("scoreSave", 0);
    goalScore = store.getInteger("goalSave", 0);
    goalIncrease = store.getInteger("increaseSave", 0);
    spawnRate = store.getFloat("spawnSave", 0.0f);
    patience = store.getFloat("patienceSave", 0.0f);
    movementSpeed = store.getFloat("movementSave", 0.0f);
    isHard = store.getBool("difficultySave", false);

    // The game only ever writes shop types 1..8, a level of 1 or more and positive intervals;
    // anything else comes from a damaged store and is made playable instead of trusted.
    newLevel = shopTypeInCycle(newLevel);
    if (currentLevel < 1) currentLevel = 1;
    spawnRate = savedInterval(spawnRate);
    patience = savedInterval(patience);
    movementSpeed = savedInterval(movementSpeed);

    openShop();
}

void GameEngine::nextLevel() {
    newLevel += 1;
    if (patience >= 2.0f) patience = static_cast<float>(static_cast<double>(patience) - 0.1);
    if (goalIncrease <= 999) goalIncrease += 20;
    goalScore = addCapped(goalScore, goalIncrease);
    if (static_cast<double>(spawnRate) >= 1.6)
        spawnRate = static_cast<float>(static_cast<double>(spawnRate) - 0.2);
    if (static_cast<double>(movementSpeed) >= 2.2)
        movementSpeed = static_cast<float>(static_cast<double>(movementSpeed) - 0.2);
    currentLevel = addCapped(currentLevel, 1);
    shopScene = nullptr;

    if (currentLevel > 1) {
        eng::SettingsStore& store = eng::SettingsStore::get();
        store.setInteger("levelSave", currentLevel);
        store.setInteger("lvlTypeSave", newLevel);
        store.setInteger("scoreSave", score);
        store.setInteger("goalSave", goalScore);
        store.setInteger("increaseSave", goalIncrease);
        store.setFloat("patienceSave", patience);
        store.setFloat("movementSave", movementSpeed);
        store.setFloat("spawnSave", spawnRate);
        store.setBool("difficultySave", isHard);
        store.flush();
    }

    showNewShop();
}

void GameEngine::showResultsScreen() {
    eng::Audio::get().stopBackgroundMusic();
    eng::TextureCache::get().purge();
    nav::replace(nav::ScreenId::ResultsScreen);
}

void GameEngine::gameOver() {
    eng::Audio::get().stopBackgroundMusic();
    comingFromGameOver = true;
    if (shopScene) shopScene->unscheduleAllSelectors();
    BrowserLauncher::hideMoPub();
    nav::replace(nav::ScreenId::GameOver);
}

void GameEngine::onExit() {
    zeroOrders();
    eng::Node::onExit();
}
