/*
 * Builds one level in init and then runs it from timers. Two spawn timers put cupcakes on random
 * belts, update turns overlaps with the basket into catches, and winUpdate leaves once the goal is
 * met. A cupcake that reaches the end of its path comes to removeEgg, which stops the spawning;
 * fallUpdate then clears the other belts, and endMissPause restarts the timers or ends the run.
 * These steps share fallingEggs, eggsOnBelts and spawnClock. The run's globals, such as eggLevel,
 * eggSpawnSpeed and eggGoalIncrease, must be set before init reads them.
 */
#include "minigame/EGGameplayScene.h"

#include <algorithm>
#include <cstdlib>

#include "common/CappedCount.h"
#include "common/Navigation.h"
#include "common/SharedFlags.h"
#include "engine/Audio.h"
#include "engine/SceneManager.h"
#include "engine/TextureCache.h"
#include "minigame/EGBelt.h"
#include "minigame/EGCatcher.h"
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
constexpr float kSpawnClockTick = 0.1f;

constexpr const char* kFlavourImages[3] = {"cake_straw.png", "cake_blue.png", "cake_choco.png"};

// The item tag of a cupcake encodes its belt and flavour: 3 x (belt - 1) + flavour.
int beltOfTag(int tag) {
    // Tag 8 gives (8 - 1) / 3 + 1 = belt 3. The clamp keeps the result usable as a belt number
    // whatever the tag: 13 would give 5 and is taken down to 4.
    return std::clamp((tag - 1) / 3 + 1, 1, 4);
}
// Tag 8 gives (8 - 1) % 3 + 1 = flavour 2. Tag 0 would give -1 + 1 = 0, which the clamp lifts to
// 1.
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
    // Replaces whatever goal was set or loaded earlier, so a change to eggGoal before this screen
    // has no effect here; eggGoalIncrease is what counts.
    eggGoal = addCapped(eggGoalIncrease, 10);
    fallingEggs.clear();
    // Must agree with startOfGirl and startOfBasket, which give the places for position 1: the
    // sprites are put there below without a call to moveTo.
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
    // Each zone's item carries the position it sends the girl to, for the one handler.
    const eng::Point zones[4] = {{165, 290}, {435, 290}, {165, 150}, {435, 150}};
    for (int position = 1; position <= 4; ++position) {
        auto item = eng::MenuItemImage::createWithFiles("box.png", "box.png");
        item->setValue(position);
        item->setCallback([this](eng::MenuItem* zone) { moveToZone(zone); });
        auto menu = eng::Menu::create({item.get()});
        menu->setPosition(zones[position - 1]);
        menu->setScale(1.25f);
        addChild(menu.get(), 1);
        menu->setOpacity(0);
    }

    auto display = EGHud::create();
    hud = display.get();
    hud->setPosition(0, 0);
    addChild(hud, 35);

    spawnClock = 0;
    // The least time between two cupcakes. From level 5 on it is reached at the eighth tick of
    // spawnClock instead of the tenth.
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
    // The belts lean towards the middle; the right ones are mirrored.
    struct BeltLook {
        eng::Point at;
        float rotation;
        bool flipped;
    };
    // In belt order, so that index n - 1 is belt n. Left and right mirror each other about x =
    // 240, halfway between 50 and 430.
    const BeltLook beltLooks[4] = {{{50, 255}, 8, false},
                                   {{430, 255}, -8, true},
                                   {{50, 135}, 8, false},
                                   {{430, 135}, -8, true}};
    for (int n = 1; n <= 4; ++n) {
        const BeltLook& look = beltLooks[n - 1];
        eng::Ref<EGBelt> belt = EGBelt::create(this, n, sheet, beltFrames[0]);
        belt->setPosition(look.at);
        sheetBatch->addChild(belt.get());
        belt->setRotation(look.rotation);
        if (look.flipped) belt->setFlipX(true);
        belts[n - 1] = belt.get();
    }
    // playBeltAnims reads these four pointers and sheetBatch, so they have to be set before it is
    // called.
    beltTopLeft = belts[0];
    beltTopRight = belts[1];
    beltBottomLeft = belts[2];
    beltBottomRight = belts[3];
    playBeltAnims();

    // The order of adding matters here: the girl comes after the belts and before the basket, so
    // the basket covers her, and the catch sprite, added last, covers both.
    girl = addToSheet(standFrame, EGCatcher::startOfGirl());
    eng::Ref<EGCatcher> basketSprite = EGCatcher::create(this, sheet, basketFrame);
    basketSprite->setPosition(EGCatcher::startOfBasket());
    sheetBatch->addChild(basketSprite.get());
    catcher = basketSprite.get();
    basket = catcher;
    splatTopLeft = addToSheet(splatFrames[0], {180, 175});
    splatBottomLeft = addToSheet(splatFrames[0], {180, 35});
    splatTopRight = addToSheet(splatFrames[0], {280, 175});
    splatBottomRight = addToSheet(splatFrames[0], {280, 35});
    for (eng::Sprite* splat : {splatTopLeft, splatBottomLeft, splatTopRight, splatBottomRight})
        splat->setVisible(false);
    catchSprite = addToSheet(catchFrames[0], {0, 0});
    catchSprite->setVisible(false);
    // Needed before the first tap or catch, since the catcher moves and shows these sprites
    // through its own pointers.
    catcher->setGirl(girl);
    catcher->setCatchSprite(catchSprite);
    // Ordered by belt number, unlike the order in which the splats were added: index 1 must be the
    // top-right one, or a miss would splat in the wrong corner.
    eng::Sprite* const splats[4] = {splatTopLeft, splatTopRight, splatBottomLeft, splatBottomRight};
    for (int n = 0; n < 4; ++n) belts[n]->setSplat(splats[n]);

    // Timers that fall due in one frame run in this order.
    schedule(&Self::gameLoop, eggSpawnSpeed);
    schedule(&Self::gameLoop2, secondSpawnInterval(eggSpawnSpeed));
    scheduleUpdate();
    // An interval of 0 means every frame, so a catch counted by update can win the level in the
    // same frame.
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

// The second timer runs slower than the first, so the two drift apart and the spawn attempts come
// at uneven times: with a period of 2 s the other is 2.7 s.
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

void EGGameplayScene::moveToZone(eng::MenuItem* zone) {
    moveCatcher(zone->value());
}

void EGGameplayScene::moveCatcher(int position) {
    // The pause overlay freezes the game, but touches still reach the zones.
    if (eng::SceneManager::get().isPaused()) return;
    eng::Audio::get().playEffect("ZU_girl_change_position.mp3");
    // playCatch uses this as its table position, so it has to change together with the sprites.
    // moveTo comes back through playStandAnim or playSitAnim to set the girl's pose.
    catcherPosition = position;
    catcher->moveTo(position);
}

void EGGameplayScene::playStandAnim() {
    catcher->stand();
}
void EGGameplayScene::playSitAnim() {
    catcher->sit();
}

// --- animations ---

void EGGameplayScene::playBeltAnims() {
    eng::Texture* sheet = sheetBatch->getTexture();
    auto animation = eng::Animation::create();
    for (const eng::Rect& frame : beltFrames) animation->addSpriteFrame(sheet, frame);
    animation->setDelayPerUnit(kFramePeriod);
    animation->setRestoreOriginalFrame(true);
    // The frames are shared, but each belt needs an action of its own, because a running action is
    // bound to one target.
    for (eng::Sprite* belt : {beltTopLeft, beltTopRight, beltBottomLeft, beltBottomRight}) {
        auto loop = eng::RepeatForever::create(eng::Animate::create(animation.get()).get());
        belt->runAction(loop.get());
    }
}

void EGGameplayScene::playCatchAnim() {
    catcher->playCatch();
}

void EGGameplayScene::hideCatch() {
    catcher->hideCatch();
}

// --- spawning ---

void EGGameplayScene::eggTimer(float) {
    // Summed in double precision and stored as a float: the tenth tick from 0 reaches 1.0.
    spawnClock = float(double(spawnClock) + 0.1);
}

// Both timers make the same attempt. One that comes too early, or with the belts full, is dropped
// rather than queued, and the next tick of either timer tries again.
void EGGameplayScene::gameLoop(float) {
    tryToSpawn();
}
void EGGameplayScene::gameLoop2(float) {
    tryToSpawn();
}

void EGGameplayScene::tryToSpawn() {
    // eggsOnBelts goes up at a spawn and down at a catch or a miss, so with maxEggs at 1 the next
    // cupcake waits until the current one is gone.
    if (eggsOnBelts >= maxEggs) return;
    if (spawnClock >= spawnGap) addEggToScene();
}

void EGGameplayScene::addEggToScene() {
    spawnClock = 0;
    eggsOnBelts += 1;
    lrand48();
    int belt = 0;
    // Draws again until the belt differs from the last one, so no belt is used twice running. A
    // lastBelt of 0 matches no belt and leaves all four open for the first cupcake.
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
    // The tag is the only record of belt and flavour that removeEgg has: belt 4 with flavour 1
    // gets 3 x 3 + 1 = 10.
    addChild(egg.get(), 3, 3 * (belt - 1) + flavour);
    // Listed as soon as it exists, because update and fallUpdate find cupcakes only through this
    // list.
    fallingEggs.push_back(egg);
    belts[belt - 1]->send(egg.get());
}

// --- catching ---

eng::Rect EGGameplayScene::catchArea() const {
    return catcher->catchArea();
}

eng::Rect EGGameplayScene::itemBox(const eng::Node* egg) {
    const eng::Point at = egg->getPosition();
    const eng::Size size = egg->getContentSize();
    // A 60 by 60 cupcake at (150, 170) gives x from 120 to 140 and y from 140 to 160. With the
    // basket at position 1, whose catch area starts at y = 158, that already overlaps and counts
    // as a catch.
    return {at.x - size.width / 2, at.y - size.height / 2, size.width / 3, size.height / 3};
}

void EGGameplayScene::update(float) {
    const eng::Rect area = catchArea();
    // The walked list must not change during the walk: caught cupcakes go afterwards.
    std::vector<eng::Ref<eng::Sprite>> caught;
    for (const eng::Ref<eng::Sprite>& egg : fallingEggs) {
        if (itemBox(egg.get()).intersectsRect(area)) {
            // The reference held here keeps the cupcake alive after it has left both the list and
            // the scene. Two cupcakes that overlap the area in one frame both score.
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

// Does the counting, sound and display of one catch. It leaves the cupcake in fallingEggs, since
// update is still walking that list when it calls this.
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
    // A cupcake that is no longer listed is simply ignored, so a second call for the same one does
    // no harm.
    if (found != fallingEggs.end()) fallingEggs.erase(found);
}

// --- missing ---

void EGGameplayScene::removeEgg(eng::Node* egg) {
    // Called from the cupcake's own path: leaving the list must not be its last reference.
    eng::Ref<eng::Node> keep(egg);
    // No cupcake may spawn during the miss pause, so all three spawning timers stop here;
    // restartTimers schedules them again. The per-frame steps keep running.
    unschedule(&Self::eggTimer);
    unschedule(&Self::gameLoop);
    unschedule(&Self::gameLoop2);
    forgetEgg(egg);

    // Starts the belt's pause, whose end leads to endMissPause. Without it the timers stopped
    // above would stay stopped.
    belts[beltOfTag(egg->getTag()) - 1]->showSplat(flavourOfTag(egg->getTag()));

    eng::Audio::get().playEffect("ZU_splat.m4a");
    eggMissed();
    removeChild(egg, true);
}

void EGGameplayScene::eggMissed() {
    // Only raises a flag: the other cupcakes are cleared by the next fallUpdate, outside the path
    // action that led here.
    missPending = true;
    eggsOnBelts -= 1;
    eggCombo = 0;
    hud->subtractEGLives();
    hud->updateEGCombo();
}

void EGGameplayScene::fallUpdate(float) {
    // A copy, because forgetEgg erases from fallingEggs during the walk. Its references also keep
    // each cupcake alive until it has been stopped and removed.
    std::vector<eng::Ref<eng::Sprite>> onBelts = fallingEggs;
    if (missPending) {
        // A miss clears every belt without further misses, points or sounds.
        for (const eng::Ref<eng::Sprite>& egg : onBelts) {
            forgetEgg(egg.get());
            // Stopping the path keeps the cupcake from reaching removeEgg, which would cost
            // another life.
            egg->stopAllActions();
            removeChild(egg.get(), true);
            spawnClock = 0;
        }
        missPending = false;
    }
}

void EGGameplayScene::hideTlSplat(float dt) {
    belts[0]->hideSplat(dt);
}
void EGGameplayScene::hideTrSplat(float dt) {
    belts[1]->hideSplat(dt);
}
void EGGameplayScene::hideBlSplat(float dt) {
    belts[2]->hideSplat(dt);
}
void EGGameplayScene::hideBrSplat(float dt) {
    belts[3]->hideSplat(dt);
}

// The pauses are not counted anywhere: a belt is in its pause exactly while its hideSplat is
// scheduled.
bool EGGameplayScene::missPauseRunning() const {
    return std::any_of(std::begin(belts), std::end(belts),
                       [](const EGBelt* belt) { return belt->inMissPause(); });
}

// A belt must have unscheduled its own hideSplat before it calls this. Otherwise it would count as
// still pausing, and neither the restart nor the game over would follow.
void EGGameplayScene::endMissPause(int) {
    // Two cupcakes that splat in one frame start two pauses: only the last to end goes on, so the
    // spawn timers restart once and a lost run ends once.
    if (missPauseRunning()) return;
    if (eggLives > 0)
        restartTimers();
    else
        goToGameOver();
}

void EGGameplayScene::restartTimers() {
    // fallUpdate removes cupcakes without lowering this count, so it has to be reset here. With
    // maxEggs at 3 and two cupcakes cleared that way, 2 would stay counted and only one place
    // would be left.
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
        // The test is for at least the goal, not for equality, because two catches in one frame
        // can step over it, from 9 to 11 with a goal of 10.
        eng::Audio::get().stopBackgroundMusic();
        nav::replace(nav::ScreenId::EGResultsScene);
    }
}

// Called when the last miss pause ends with no life left, so the final splat is still shown for
// its full time before the screen changes.
void EGGameplayScene::goToGameOver() {
    comingFromGameOver = true;
    eng::Audio::get().stopBackgroundMusic();
    nav::replace(nav::ScreenId::EGGameOver);
}

// In a level Back is the pause button, and on the pause board it resumes.
bool EGGameplayScene::onBack() {
    return onPauseKey();
}

// One call serves both directions, as togglePause pauses or resumes. Until init has created the
// hud there is nothing to toggle, and the answer is false.
bool EGGameplayScene::onPauseKey() {
    if (!hud) return false;
    hud->togglePause();
    return true;
}
