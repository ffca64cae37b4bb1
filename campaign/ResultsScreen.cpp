#include "campaign/ResultsScreen.h"

#include "bridge/BrowserLauncher.h"
#include "campaign/GameEngine.h"
#include "campaign/GameGlobals.h"
#include "common/ShopStations.h"
#include "engine/Audio.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

namespace {

constexpr int kLastShopType = 8;

// Odd shop types carry the striped banner, even ones the green one.
const char* bannerFor(int shopType) {
    return shopType >= 1 && shopType <= kLastShopType && shopType % 2 == 1 ? "zu_levelup_stripe.png"
                                                                           : "zu_levelup_green.png";
}

// The still stacks the stations a little differently from the shop: everything at z 3 except the
// cream bottle, and the trash can 20 points lower.
constexpr int kStationZ = 3;
constexpr int kCreamZ = 4;
constexpr eng::Point kStillTrash(50, 10);

}  // namespace

bool ResultsScreen::init() {
    if (!eng::Layer::init()) return false;
    eng::Audio::get().playEffect("Level_Up.mp3", false);

    // shopBackground already shows the last shop for every type outside the cycle.
    eng::Ref<eng::Sprite> background = eng::Sprite::create(shop::shopBackground(newLevel));
    background->setPosition(240, 250);
    addChild(background.get(), 1);
    eng::Ref<eng::Sprite> banner = eng::Sprite::create(bannerFor(newLevel));
    banner->setPosition(240, 160);
    addChild(banner.get(), 50);
    // After the last shop type the cycle starts again: the controller's increment makes the next
    // level type 1. A type outside the cycle (never produced by the game) restarts it the same
    // way, so a damaged value does not carry on into the following levels.
    if (newLevel >= kLastShopType || newLevel < 1) newLevel = 0;

    // The shop stretches its counter; the still shows it at its natural size.
    eng::Ref<eng::Sprite> counter = eng::Sprite::create("ob_counter.png");
    counter->setAnchorPoint({0, 0});
    counter->setPosition(0, 0);
    addChild(counter.get(), 2);

    addStations();
    if (isHard) arrangeHardModeContainers();
    showInterstitial();
    schedule(&ResultsScreen::goToNextLevel, kNextLevelDelay);
    return true;
}

double ResultsScreen::movesOnAfter() const {
    return kNextLevelDelay;
}

void ResultsScreen::addStations() {
    shop::StationSetup setup;
    setup.bind = [this](const shop::Station&, eng::MenuItem* item) {
        item->setCallback([this](eng::MenuItem* sender) { ph(sender); });
    };
    setup.z = [](int index) { return index == shop::kWhipBottle ? kCreamZ : kStationZ; };
    setup.position = [](int index) {
        const shop::Station& station = shop::stations[index];
        return index == shop::kTrash ? kStillTrash : eng::Point(station.x, station.y);
    };
    stations_ = shop::addStations(this, currentLevel, isHard, setup);
    creamMenu = stations_[shop::kWhipBottle];
    chocoSyrupMenu = stations_[shop::kChocolateBottle];
    strawSyrupMenu = stations_[shop::kBerryBottle];
    caraSyrupMenu = stations_[shop::kCaramelBottle];
    milkMenu = stations_[shop::kMilkCan];
    greenTeaMenu = stations_[shop::kGreenPitcher];
    redTeaMenu = stations_[shop::kRedPitcher];
}

void ResultsScreen::arrangeHardModeContainers() {
    // The arrangement the shop drew for the level just played, so everything stands where the
    // player left it. Values outside the tables keep the plain arrangement.
    shop::arrangeHardMode(stations_, ::bottles, ::containers);
}

void ResultsScreen::showInterstitial() {
    runInterstitialRotation();
}

void ResultsScreen::goToNextLevel(float) {
    unschedule(&ResultsScreen::goToNextLevel);
    GameEngine::sharedEngine()->nextLevel();
}

void ResultsScreen::ph(eng::MenuItem*) {}

void ResultsScreen::onExit() {
    removeAllChildren(true);
    eng::TextureCache::get().purge();
    eng::Layer::onExit();
}

// The results move on by themselves; Back waits with them.
bool ResultsScreen::onBack() {
    return true;
}
