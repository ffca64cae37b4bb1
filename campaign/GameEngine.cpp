#include "campaign/GameEngine.h"

#include <algorithm>

#include "bridge/BrowserLauncher.h"
#include "campaign/GameGlobals.h"
#include "campaign/LevelRules.h"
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
    // Widened so that subtracting 1 from the smallest int cannot overflow. The remainder may be
    // negative, hence the second modulo below: type 0 gives -1, then 7, then shop 8; type 9 gives
    // 0 and shop 1.
    const long long zeroBased = (static_cast<long long>(type) - 1) % kShopTypes;
    return static_cast<int>((zeroBased + kShopTypes) % kShopTypes) + 1;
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
    // A NaN compares false here and so falls through to the shortest interval; the reversed test
    // would let it pass.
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

    // The game only ever saves what its rules reach: shop types 1..8, a level of 1 or more, a
    // score of 0 or more, a goal no lower than its level's, and an increase and intervals between
    // a new run's and where the level-ups stop changing them. Anything else comes from a damaged
    // store and is brought into that range instead of trusted: a goal of INT_MIN would pass every
    // level at once, an interval of 0 would bring every customer at once.
    newLevel = shopTypeInCycle(newLevel);
    currentLevel = std::max(currentLevel, 1);
    score = std::max(score, 0);
    goalScore = std::max(goalScore, rules::goalAt(currentLevel, isHard));
    goalIncrease = rules::goalIncreaseRange(isHard).clamp(goalIncrease);
    spawnRate = rules::spawnRange(isHard).clamp(spawnRate);
    patience = rules::patienceRange(isHard).clamp(patience);
    movementSpeed = rules::movementRange(isHard).clamp(movementSpeed);

    openShop();
}

void GameEngine::nextLevel() {
    newLevel += 1;
    patience = rules::nextPatience(patience);
    goalIncrease = rules::nextGoalIncrease(goalIncrease);
    goalScore = addCapped(goalScore, goalIncrease);
    spawnRate = rules::nextSpawn(spawnRate);
    movementSpeed = rules::nextMovement(movementSpeed);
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
