#include "campaign/ResultsScreen.h"

#include "bridge/BrowserLauncher.h"
#include "campaign/GameEngine.h"
#include "campaign/GameGlobals.h"
#include "engine/Audio.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "shop/ShopLayout.h"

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

void moveTo(eng::Menu* menu, shop::Position at) {
    if (menu) menu->setPosition(at.x, at.y);
}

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
    schedule(&ResultsScreen::goToNextLevel, 5.0f);
    return true;
}

void ResultsScreen::addStations() {
    for (int i = 0; i < shop::kStationCount; ++i) {
        if (!shop::stationPresent(i, currentLevel, isHard)) continue;
        const shop::Station& station = shop::stations[i];
        auto item =
            eng::MenuItemImage::create(station.image, station.image, this, &ResultsScreen::ph);
        eng::Ref<eng::Menu> menu = eng::Menu::create({item.get()});
        eng::Point at = i == shop::kTrash ? kStillTrash : eng::Point(station.x, station.y);
        menu->setPosition(at);
        menu->setScale(station.scale);
        addChild(menu.get(), i == shop::kWhipBottle ? kCreamZ : kStationZ);

        switch (i) {
            case shop::kWhipBottle:
                creamMenu = menu.get();
                break;
            case shop::kChocolateBottle:
                chocoSyrupMenu = menu.get();
                break;
            case shop::kBerryBottle:
                strawSyrupMenu = menu.get();
                break;
            case shop::kCaramelBottle:
                caraSyrupMenu = menu.get();
                break;
            case shop::kMilkCan:
                milkMenu = menu.get();
                break;
            case shop::kGreenPitcher:
                greenTeaMenu = menu.get();
                break;
            case shop::kRedPitcher:
                redTeaMenu = menu.get();
                break;
            default:
                break;
        }
    }
}

void ResultsScreen::arrangeHardModeContainers() {
    // The arrangement the shop drew for the level just played, so everything stands where the
    // player left it. Values outside the tables keep the plain arrangement.
    if (::bottles >= 0 && ::bottles < 6) {
        for (int slot = 0; slot < 3; ++slot) {
            shop::Position at{shop::bottleX[slot], shop::bottleY};
            switch (shop::bottles[::bottles][slot]) {
                case shop::Syrup::Chocolate:
                    moveTo(chocoSyrupMenu, at);
                    break;
                case shop::Syrup::Strawberry:
                    moveTo(strawSyrupMenu, at);
                    break;
                case shop::Syrup::Caramel:
                    moveTo(caraSyrupMenu, at);
                    break;
            }
        }
    }
    if (::containers >= 0 && ::containers < 24) {
        const shop::ContainerRow& row = shop::containers[::containers];
        moveTo(milkMenu, row.milkCan);
        moveTo(greenTeaMenu, row.greenPitcher);
        moveTo(redTeaMenu, row.redPitcher);
        moveTo(creamMenu, row.creamBottle);
    }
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
