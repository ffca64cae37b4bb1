#include "campaign/GameEngine.h"

#include <cmath>

#include "bridge/BrowserLauncher.h"
#include "campaign/GameGlobals.h"
#include "campaign/SavedRun.h"
#include "common/CappedCount.h"
#include "common/Navigation.h"
#include "common/SharedFlags.h"
#include "engine/Audio.h"
#include "engine/TextureCache.h"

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

eng::Scene* GameEngine::RunningShop::get() const {
    return nav::runningScene(nav::ScreenId::GameplayScene);
}

void GameEngine::showNewShop() {
    nav::replace(nav::ScreenId::GameplayScene);
}

void GameEngine::openShop() {
    eng::TextureCache::get().purge();
    showNewShop();
    BrowserLauncher::centerMoPub();
    BrowserLauncher::showMoPub();
}

void GameEngine::startNew(bool hard) {
    isHard = hard;
    setupEngine();
    const saved::Run run = saved::newRun(hard);
    newLevel = run.shopType;
    currentLevel = run.level;
    score = run.score;
    goalScore = run.goal;
    goalIncrease = run.goalIncrease;
    timeLeft = kLevelSeconds;
    spawnRate = run.spawn;
    patience = run.patience;
    movementSpeed = run.movement;
    openShop();
}

void GameEngine::start() {
    startNew(false);
}

void GameEngine::startHard() {
    startNew(true);
}

void GameEngine::continued() {
    timeLeft = kLevelSeconds;
    const saved::Run run = saved::read();
    newLevel = run.shopType;
    currentLevel = run.level;
    score = run.score;
    goalScore = run.goal;
    goalIncrease = run.goalIncrease;
    spawnRate = run.spawn;
    patience = run.patience;
    movementSpeed = run.movement;
    isHard = run.hard;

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

    if (currentLevel > 1) {
        saved::Run run;
        run.level = currentLevel;
        run.shopType = newLevel;
        run.score = score;
        run.goal = goalScore;
        run.goalIncrease = goalIncrease;
        run.patience = patience;
        run.movement = movementSpeed;
        run.spawn = spawnRate;
        run.hard = isHard;
        saved::write(run);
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
    if (eng::Scene* shop = shopScene) shop->unscheduleAllSelectors();
    BrowserLauncher::hideMoPub();
    nav::replace(nav::ScreenId::GameOver);
}

void GameEngine::onExit() {
    zeroOrders();
    eng::Node::onExit();
}
