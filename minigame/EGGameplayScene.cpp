#include "minigame/EGGameplayScene.h"

#include <algorithm>
#include <cstdlib>

#include "common/CappedCount.h"
#include "common/Navigation.h"
#include "common/SharedFlags.h"
#include "engine/Audio.h"
#include "engine/SceneManager.h"
#include "engine/TextureCache.h"
#include "minigame/EGGlobals.h"
#include "minigame/EGHud.h"

namespace {

using Self = EGGameplayScene;

// Rectangles of the "coffeegirl.png" sheet (x, y from its top-left corner).
constexpr eng::Rect kCatchFrames[8] = {
    {218, 1, 76, 51}, {392, 1, 97, 52},   {490, 1, 115, 42}, {852, 1, 128, 47},
    {1, 76, 136, 52}, {138, 76, 139, 53}, {728, 1, 123, 54}, {295, 1, 96, 37},
};
constexpr eng::Rect kStandFrame{278, 76, 150, 220};
constexpr eng::Rect kSitFrame{429, 76, 160, 185};
constexpr eng::Rect kBasketFrame{606, 1, 121, 46};
constexpr eng::Rect kBeltFrames[4] = {
    {250, 297, 248, 131}, {1, 297, 248, 131}, {499, 297, 248, 131}, {590, 76, 248, 131}};
constexpr eng::Rect kSplatFrames[3] = {{142, 1, 75, 68}, {1, 1, 65, 74}, {67, 1, 74, 71}};

constexpr float kFramePeriod = 0.1f;
constexpr float kSplatSeconds = 2.0f;
constexpr float kSpawnClockTick = 0.1f;

// Where the girl and her basket go for each catcher position, and where the catch shows.
struct CatcherPlace {
    bool flipped;
    eng::Point basket;
    eng::Point girl;
    bool standing;
    eng::Point catchShown;
};
constexpr CatcherPlace kCatcherPlaces[4] = {
    {false, {178, 181}, {240, 200}, true, {178, 221}},
    {true, {303, 181}, {240, 200}, true, {303, 221}},
    {false, {178, 58}, {240, 100}, false, {178, 98}},
    {true, {303, 58}, {240, 100}, false, {303, 98}},
};

// A cupcake's way down its belt: slide to the belt end, tip over, rest, drop.
struct BeltPath {
    eng::Point start;
    eng::Point beltEnd;
    float tipAngle;
    eng::Point drop;
};
constexpr BeltPath kBeltPaths[4] = {
    {{0, 340}, {155, 260}, 45, {180, 170}},
    {{480, 340}, {325, 260}, -45, {300, 170}},
    {{0, 220}, {155, 140}, 45, {180, 20}},
    {{480, 220}, {325, 140}, -45, {300, 20}},
};
constexpr float kSlideSeconds = 2.0f;
constexpr float kTipSeconds = 0.75f;
constexpr float kRestSeconds = 0.5f;
constexpr float kDropSeconds = 1.0f;

constexpr const char* kFlavourImages[3] = {"cake_straw.png", "cake_blue.png", "cake_choco.png"};

// The callback that ends the pause after a miss at each splat place.
constexpr void (Self::*kHideSplat[4])(float) = {&Self::hideTlSplat, &Self::hideTrSplat,
                                                &Self::hideBlSplat, &Self::hideBrSplat};

// The item tag of a cupcake encodes its belt and flavour: 3 x (belt - 1) + flavour.
int beltOfTag(int tag) {
    return std::clamp((tag - 1) / 3 + 1, 1, 4);
}
int flavourOfTag(int tag) {
    return std::clamp((tag - 1) % 3 + 1, 1, 3);
}

eng::Ref<eng::Sprite> sheetSprite(eng::Texture* sheet, eng::Rect frame, eng::Point at) {
    auto sprite = eng::Sprite::createWithTexture(sheet, frame);
    sprite->setPosition(at);
    return sprite;
}

}  // namespace

bool EGGameplayScene::init() {
    if (!eng::Layer::init()) return false;
    eng::Audio::get().playBackgroundMusic("ZU_Background.ogg", true);

    eggsOnBelts = 0;
    eggsCaught = 0;
    eggGoal = addCapped(eggGoalIncrease, 10);
    fallingEggs.clear();
    catcherPosition = 1;
    lastBelt = 0;
    eng::TextureCache::get().removeUnused();

    std::copy(std::begin(kCatchFrames), std::end(kCatchFrames), catchFrames.begin());
    standFrame = kStandFrame;
    sitFrame = kSitFrame;
    basketFrame = kBasketFrame;
    std::copy(std::begin(kBeltFrames), std::end(kBeltFrames), beltFrames.begin());
    std::copy(std::begin(kSplatFrames), std::end(kSplatFrames), splatFrames.begin());

    // The tap zones: invisible, but a menu with opacity 0 still takes taps.
    struct TapZone {
        void (Self::*move)(eng::MenuItem*);
        eng::Point menuAt;
    };
    const TapZone zones[4] = {{&Self::moveToTopLeft, {165, 290}},
                              {&Self::moveToTopRight, {435, 290}},
                              {&Self::moveToBottomLeft, {165, 150}},
                              {&Self::moveToBottomRight, {435, 150}}};
    for (const TapZone& zone : zones) {
        auto item = eng::MenuItemImage::create("box.png", "box.png", this, zone.move);
        auto menu = eng::Menu::create({item.get()});
        menu->setPosition(zone.menuAt);
        menu->setScale(1.25f);
        addChild(menu.get(), 1);
        menu->setOpacity(0);
    }

    auto display = EGHud::create();
    hud = display.get();
    hud->setPosition(0, 0);
    addChild(hud, 35);

    spawnClock = 0;
    spawnGap = eggLevel > 4 ? 0.8f : 1.0f;

    auto background = eng::Sprite::create("cakecatch_bg.png");
    background->setAnchorPoint({0, 0});
    background->setPosition(0, 0);
    addChild(background.get(), 0);

    eng::Texture* sheet = eng::TextureCache::get().addImage(kSheetFile);
    auto batch = eng::SpriteBatch::createWithTexture(sheet);
    sheetBatch = batch.get();
    addChild(sheetBatch, 3);

    // Within the batch later sprites draw over earlier ones.
    auto addToSheet = [this, sheet](eng::Rect frame, eng::Point at) {
        auto sprite = sheetSprite(sheet, frame, at);
        sheetBatch->addChild(sprite.get());
        return sprite.get();
    };
    beltTopLeft = addToSheet(beltFrames[0], {50, 255});
    beltTopLeft->setRotation(8);
    beltTopRight = addToSheet(beltFrames[0], {430, 255});
    beltTopRight->setRotation(-8);
    beltTopRight->setFlipX(true);
    beltBottomLeft = addToSheet(beltFrames[0], {50, 135});
    beltBottomLeft->setRotation(8);
    beltBottomRight = addToSheet(beltFrames[0], {430, 135});
    beltBottomRight->setRotation(-8);
    beltBottomRight->setFlipX(true);
    playBeltAnims();

    girl = addToSheet(standFrame, kCatcherPlaces[0].girl);
    basket = addToSheet(basketFrame, kCatcherPlaces[0].basket);
    splatTopLeft = addToSheet(splatFrames[0], {180, 175});
    splatBottomLeft = addToSheet(splatFrames[0], {180, 35});
    splatTopRight = addToSheet(splatFrames[0], {280, 175});
    splatBottomRight = addToSheet(splatFrames[0], {280, 35});
    for (eng::Sprite* splat : {splatTopLeft, splatBottomLeft, splatTopRight, splatBottomRight})
        splat->setVisible(false);
    catchSprite = addToSheet(catchFrames[0], {0, 0});
    catchSprite->setVisible(false);

    // Timers that fall due in one frame run in this order.
    schedule(&Self::gameLoop, eggSpawnSpeed);
    schedule(&Self::gameLoop2, secondSpawnInterval(eggSpawnSpeed));
    scheduleUpdate();
    schedule(&Self::winUpdate, 0);
    schedule(&Self::eggTimer, kSpawnClockTick);
    schedule(&Self::fallUpdate, 0);
    return true;
}

void EGGameplayScene::onExit() {
    eng::TextureCache::get().purge();
    fallingEggs.clear();
    fallingEggs.shrink_to_fit();
    // Cleanup stops the belt animations and any cupcake still on its path.
    removeAllChildren(true);
    eng::Layer::onExit();
}

float EGGameplayScene::secondSpawnInterval(float spawnSpeed) {
    return float(double(spawnSpeed) * 1.35);
}

// --- the girl ---

void EGGameplayScene::moveToTopLeft(eng::MenuItem*) {
    moveCatcher(1);
}
void EGGameplayScene::moveToTopRight(eng::MenuItem*) {
    moveCatcher(2);
}
void EGGameplayScene::moveToBottomLeft(eng::MenuItem*) {
    moveCatcher(3);
}
void EGGameplayScene::moveToBottomRight(eng::MenuItem*) {
    moveCatcher(4);
}

void EGGameplayScene::moveCatcher(int position) {
    // The pause overlay freezes the game, but touches still reach the zones.
    if (eng::SceneManager::get().isPaused()) return;
    eng::Audio::get().playEffect("ZU_girl_change_position.mp3");
    catcherPosition = position;
    const CatcherPlace& place = kCatcherPlaces[position - 1];
    basket->setFlipX(place.flipped);
    girl->setFlipX(place.flipped);
    basket->setPosition(place.basket);
    girl->setPosition(place.girl);
    if (place.standing)
        playStandAnim();
    else
        playSitAnim();
}

void EGGameplayScene::playStandAnim() {
    girl->setTextureRect(standFrame);
}
void EGGameplayScene::playSitAnim() {
    girl->setTextureRect(sitFrame);
}

// --- animations ---

void EGGameplayScene::playBeltAnims() {
    eng::Texture* sheet = sheetBatch->getTexture();
    auto animation = eng::Animation::create();
    for (const eng::Rect& frame : beltFrames) animation->addSpriteFrame(sheet, frame);
    animation->setDelayPerUnit(kFramePeriod);
    animation->setRestoreOriginalFrame(true);
    for (eng::Sprite* belt : {beltTopLeft, beltTopRight, beltBottomLeft, beltBottomRight}) {
        auto loop = eng::RepeatForever::create(eng::Animate::create(animation.get()).get());
        belt->runAction(loop.get());
    }
}

void EGGameplayScene::playCatchAnim() {
    catchSprite->setPosition(kCatcherPlaces[catcherPosition - 1].catchShown);
    catchSprite->setVisible(true);
    catchAnimation = eng::Animation::create();
    catchSprite->setTextureRect(catchFrames[0]);
    eng::Texture* sheet = sheetBatch->getTexture();
    for (const eng::Rect& frame : catchFrames) catchAnimation->addSpriteFrame(sheet, frame);
    catchAnimation->setDelayPerUnit(kFramePeriod);
    catchAnimation->setRestoreOriginalFrame(true);
    // A newer catch does not stop an older sequence, whose end then hides the sprite early.
    auto play = eng::Sequence::create({eng::Animate::create(catchAnimation.get()),
                                       eng::CallFunc::create(this, &Self::hideCatch)});
    catchSprite->runAction(play.get());
}

void EGGameplayScene::hideCatch() {
    catchSprite->setVisible(false);
}

// --- spawning ---

void EGGameplayScene::eggTimer(float) {
    // Summed in double precision and stored as a float: the tenth tick from 0 reaches 1.0.
    spawnClock = float(double(spawnClock) + 0.1);
}

void EGGameplayScene::gameLoop(float) {
    tryToSpawn();
}
void EGGameplayScene::gameLoop2(float) {
    tryToSpawn();
}

void EGGameplayScene::tryToSpawn() {
    if (eggsOnBelts >= maxEggs) return;
    if (spawnClock >= spawnGap) addEggToScene();
}

void EGGameplayScene::addEggToScene() {
    spawnClock = 0;
    eggsOnBelts += 1;
    lrand48();
    int belt = 0;
    do {
        belt = int(lrand48() % 4) + 1;
    } while (belt == lastBelt);
    switch (belt) {
        case 1:
            addTopLeftEgg();
            break;
        case 2:
            addTopRightEgg();
            break;
        case 3:
            addBottomLeftEgg();
            break;
        default:
            addBottomRightEgg();
            break;
    }
}

void EGGameplayScene::addTopLeftEgg() {
    spawnEgg(1);
}
void EGGameplayScene::addTopRightEgg() {
    spawnEgg(2);
}
void EGGameplayScene::addBottomLeftEgg() {
    spawnEgg(3);
}
void EGGameplayScene::addBottomRightEgg() {
    spawnEgg(4);
}

void EGGameplayScene::spawnEgg(int belt) {
    lastBelt = belt;
    const int flavour = int(lrand48() % 3) + 1;
    auto egg = eng::Sprite::create(kFlavourImages[flavour - 1]);
    addChild(egg.get(), 3, 3 * (belt - 1) + flavour);
    const BeltPath& path = kBeltPaths[belt - 1];
    egg->setPosition(path.start);
    fallingEggs.push_back(egg);
    auto ride = eng::Sequence::create({eng::MoveTo::create(kSlideSeconds, path.beltEnd),
                                       eng::RotateTo::create(kTipSeconds, path.tipAngle),
                                       eng::DelayTime::create(kRestSeconds),
                                       eng::MoveTo::create(kDropSeconds, path.drop),
                                       eng::CallFunc::create(this, &Self::removeEgg)});
    egg->runAction(ride.get());
}

// --- catching ---

eng::Rect EGGameplayScene::catchArea() const {
    const eng::Point at = basket->getPosition();
    const eng::Size size = basket->getContentSize();
    return {at.x - size.width / 2, at.y - size.height / 2, size.width / 2, size.height / 2};
}

eng::Rect EGGameplayScene::itemBox(const eng::Node* egg) {
    const eng::Point at = egg->getPosition();
    const eng::Size size = egg->getContentSize();
    return {at.x - size.width / 2, at.y - size.height / 2, size.width / 3, size.height / 3};
}

void EGGameplayScene::update(float) {
    const eng::Rect area = catchArea();
    // The walked list must not change during the walk: caught cupcakes go afterwards.
    std::vector<eng::Ref<eng::Sprite>> caught;
    for (const eng::Ref<eng::Sprite>& egg : fallingEggs) {
        if (itemBox(egg.get()).intersectsRect(area)) {
            caught.push_back(egg);
            eggCaught();
        }
    }
    for (const eng::Ref<eng::Sprite>& egg : caught) {
        forgetEgg(egg.get());
        // Cleanup stops its path, so it never reaches removeEgg.
        removeChild(egg.get(), true);
    }
}

void EGGameplayScene::eggCaught() {
    eng::Audio::get().playEffect("ZU_land_in_basket.mp3");
    eggsCaught += 1;
    eggsOnBelts -= 1;
    hud->increaseScore();
    playCatchAnim();
}

void EGGameplayScene::forgetEgg(eng::Node* egg) {
    auto found = std::find_if(fallingEggs.begin(), fallingEggs.end(),
                              [egg](const eng::Ref<eng::Sprite>& e) { return e.get() == egg; });
    if (found != fallingEggs.end()) fallingEggs.erase(found);
}

// --- missing ---

eng::Sprite* EGGameplayScene::splatOfPlace(int place) const {
    switch (place) {
        case 1:
            return splatTopLeft;
        case 2:
            return splatTopRight;
        case 3:
            return splatBottomLeft;
        default:
            return splatBottomRight;
    }
}

void EGGameplayScene::removeEgg(eng::Node* egg) {
    // Called from the cupcake's own path: leaving the list must not be its last reference.
    eng::Ref<eng::Node> keep(egg);
    unschedule(&Self::eggTimer);
    unschedule(&Self::gameLoop);
    unschedule(&Self::gameLoop2);
    forgetEgg(egg);

    const int place = beltOfTag(egg->getTag());
    eng::Sprite* splat = splatOfPlace(place);
    splat->setTextureRect(splatFrames[flavourOfTag(egg->getTag()) - 1]);
    splat->setVisible(true);
    // Rescheduling a pending pause on the same place starts its two seconds afresh.
    unschedule(kHideSplat[place - 1]);
    schedule(kHideSplat[place - 1], kSplatSeconds);

    eng::Audio::get().playEffect("ZU_splat.m4a");
    eggMissed();
    removeChild(egg, true);
}

void EGGameplayScene::eggMissed() {
    missPending = true;
    eggsOnBelts -= 1;
    eggCombo = 0;
    hud->subtractEGLives();
    hud->updateEGCombo();
}

void EGGameplayScene::fallUpdate(float) {
    std::vector<eng::Ref<eng::Sprite>> onBelts = fallingEggs;
    if (missPending) {
        // A miss clears every belt without further misses, points or sounds.
        for (const eng::Ref<eng::Sprite>& egg : onBelts) {
            forgetEgg(egg.get());
            egg->stopAllActions();
            removeChild(egg.get(), true);
            spawnClock = 0;
        }
        missPending = false;
    }
}

void EGGameplayScene::hideTlSplat(float) {
    endMissPause(1);
}
void EGGameplayScene::hideTrSplat(float) {
    endMissPause(2);
}
void EGGameplayScene::hideBlSplat(float) {
    endMissPause(3);
}
void EGGameplayScene::hideBrSplat(float) {
    endMissPause(4);
}

void EGGameplayScene::endMissPause(int place) {
    unschedule(kHideSplat[place - 1]);
    // Two cupcakes that splat in one frame start two pauses: only the last to end goes on, so the
    // spawn timers restart once and a lost run ends once.
    const bool otherPauseRunning =
        std::any_of(std::begin(kHideSplat), std::end(kHideSplat),
                    [this](void (Self::*hide)(float)) { return isScheduled(hide); });
    if (!otherPauseRunning) {
        if (eggLives > 0)
            restartTimers();
        else
            goToGameOver();
    }
    splatOfPlace(place)->setVisible(false);
}

void EGGameplayScene::restartTimers() {
    eggsOnBelts = 0;
    spawnClock = 0;
    lastBelt = 0;
    schedule(&Self::eggTimer, kSpawnClockTick);
    schedule(&Self::gameLoop, eggSpawnSpeed);
    schedule(&Self::gameLoop2, secondSpawnInterval(eggSpawnSpeed));
}

// --- end of a level ---

void EGGameplayScene::winUpdate(float) {
    // Misses never lower eggsCaught.
    if (eggsCaught >= eggGoal) {
        eng::Audio::get().stopBackgroundMusic();
        nav::replace(nav::ScreenId::EGResultsScene);
    }
}

void EGGameplayScene::goToGameOver() {
    comingFromGameOver = true;
    eng::Audio::get().stopBackgroundMusic();
    nav::replace(nav::ScreenId::EGGameOver);
}

// In a level Back is the pause button, and on the pause board it resumes.
bool EGGameplayScene::onBack() {
    return onPauseKey();
}

bool EGGameplayScene::onPauseKey() {
    if (!hud) return false;
    hud->togglePause();
    return true;
}
