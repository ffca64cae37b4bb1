/*
 * Runs one level of the shop as a layer driven by timers and touches. init builds the HUD, the
 * places, the stations and the counter, then starts a spawn timer and two 0.1 second timers for
 * the clock and the goal. Station taps put item codes on the counter, and dragging the cup onto a
 * waiting customer compares those codes with that place's order. A match pays into the score and
 * moves the multiplier on; a mismatch or the trash sets it back to 1. Score, multiplier and clock
 * are main-game globals, which the HUD reads when told to refresh.
 */
#include "shop/GameplayScene.h"

#include <cstdlib>
#include <vector>

#include "campaign/GameEngine.h"
#include "campaign/GameGlobals.h"
#include "common/CappedCount.h"
#include "engine/Audio.h"
#include "engine/SceneManager.h"
#include "engine/TextureCache.h"
#include "shop/CustomerPlace.h"
#include "shop/HUDLayer.h"
#include "shop/ShopLayout.h"

namespace {

using enum shop::Slot;
using enum shop::Code;
using shop::draw1To;
using shop::isCoffee;
using shop::kBackgroundCentre;
using shop::kCharacterSheet;
using shop::kCoffeeSheet;
using shop::kHitMargin;
using shop::kSmokeSheet;
using shop::multiplierAfterServe;
using shop::orderMatches;
using shop::serveFactor;

void play(const char* effect) {
    eng::Audio::get().playEffect(effect);
}

GameEngine* controller() {
    return GameEngine::sharedEngine();
}

}  // namespace

// A look outside 1 to 10 falls back to look 1, which covers the 0 a place holds before its first
// customer. Each look owns four consecutive rectangles, so look 3, frame 2 is kRectFirstCharacter
// + 4 * 2 + 2, ten past the first. The frame must be 0 to 3, or the index lands among another
// look's rectangles.
int GameplayScene::characterRect(int look, int frame) {
    if (look < 1 || look > 10) look = 1;
    return kRectFirstCharacter + 4 * (look - 1) + frame;
}

// ---------------------------------------------------------------------------------------------
// Building the level

void GameplayScene::fillSheetRects() {
    // One running index lays the three sheets end to end, so the order coffee, smoke, characters
    // has to agree with the SheetRect indexes. A rectangle added to one table shifts everything
    // after it, and the tables together must not exceed kSheetRectCount.
    int i = 0;
    for (const eng::Rect& r : kCoffeeSheet) sheetRects[i++] = r;
    for (const eng::Rect& r : kSmokeSheet) sheetRects[i++] = r;
    for (const eng::Rect& r : kCharacterSheet) sheetRects[i++] = r;
}

// The order of the steps matters: the sheet rectangles are filled before the counter takes them,
// the counter is built before hideOrder clears it, and the stations exist before a hard level
// shuffles them.
bool GameplayScene::init() {
    if (!eng::Layer::init()) return false;
    for (int p = 0; p < 3; ++p) smokePlaying[p] = drinkIsTea[p] = hasPastry[p] = false;
    eng::TextureCache::get().removeUnused();

    fillSheetRects();
    setTouchEnabled(true);

    eng::Ref<HUDLayer> hudLayer = HUDLayer::create();
    // The raw pointer stays good while the layer keeps the HUD as a child; onExit sets it to null
    // when the children go. Uses of hud test it first.
    hud = hudLayer.get();
    if (hud) {
        hud->setPosition(0, 0);
        // Opening the pause board ends a drag in progress at once, without waiting for the next
        // touch event.
        hud->onPaused = [this] { dropOvertakenDrag(); };
        addChild(hud, 35);
    }

    eng::Ref<eng::SpriteBatch> counterItems = eng::SpriteBatch::create("Coffee.png");
    counterBatch = counterItems.get();
    addChild(counterBatch, 36);

    eng::Ref<eng::Sprite> background = eng::Sprite::create(shop::shopBackground(newLevel));
    background->setPosition(kBackgroundCentre);
    addChild(background.get(), 1);

    eng::Ref<eng::Sprite> counterTop = eng::Sprite::create("ob_counter.png");
    counterTop->setScaleY(1.08f);
    counterTop->setAnchorPoint({0, 0});
    counterTop->setPosition(0, 0);
    addChild(counterTop.get(), 2);

    CustomerPlace::buildPlaces(this);
    buildStations();
    buildCounter();

    hideOrder();

    // Levels up to 2 let one customer in at a time and level 3 two; later levels, and hard ones of
    // any number, are limited only by the three places. Level 3 with isHard set therefore runs
    // sceneLoop, not sceneLoop2.
    const float spawnInterval = GameEngine::usableInterval(spawnRate);
    if (currentLevel <= 2 && !isHard)
        schedule(&GameplayScene::sceneLoop1, spawnInterval);
    else if (currentLevel == 3 && !isHard)
        schedule(&GameplayScene::sceneLoop2, spawnInterval);
    else
        schedule(&GameplayScene::sceneLoop, spawnInterval);

    // The HUD was built with whatever multiplier stood before, so the reset has to be followed by
    // a refresh.
    multiplier = 1;
    if (hud) hud->updateMultiplier();
    gameTimer = timeLeft;
    customersOnScreen = 0;

    if (isHard) shuffleStations();
    hideCustomers();

    schedule(&GameplayScene::winLoop, 0.1f);
    schedule(&GameplayScene::timerLoop, 0.1f);

    eng::Audio::get().playBackgroundMusic("Ingame.ogg", true);
    return true;
}

void GameplayScene::buildStations() {
    // Every ingredient station calls the one handler with its item code; the trash throws away.
    shop::StationSetup setup;
    setup.bind = [this](const shop::Station& station, eng::MenuItem* item) {
        if (station.action == shop::StationAction::Trash) {
            item->setCallback([this](eng::MenuItem* sender) { throwAway(sender); });
            return;
        }
        // The code travels in the item's value and addToOrder reads it back from the tapped item,
        // so one callback serves all the ingredient stations.
        item->setValue(shop::stationCode(station.action));
        item->setCallback([this](eng::MenuItem* sender) { addToOrder(sender); });
    };
    stationMenus = shop::addStations(this, currentLevel, isHard, setup);
    chocoBottle = stationMenus[shop::kChocolateBottle];
    strawBottle = stationMenus[shop::kBerryBottle];
    caraBottle = stationMenus[shop::kCaramelBottle];
    milkCan = stationMenus[shop::kMilkCan];
    greenPitcher = stationMenus[shop::kGreenPitcher];
    redPitcher = stationMenus[shop::kRedPitcher];
    creamBottle = stationMenus[shop::kWhipBottle];
}

void GameplayScene::buildCounter() {
    counter.build(counterBatch, sheetRects);
    // The cup's sprite does more than show the order: its position is what the touch handlers test
    // to start and follow a drag.
    orderCup = counter.sprite(kSlotCup);
    orderDrink = counter.sprite(kSlotDrink);
    orderMilk = counter.sprite(kSlotMilk);
    orderCream = counter.sprite(kSlotCream);
    orderSyrup = counter.sprite(kSlotSyrup);
    orderPastry = counter.sprite(kSlotPastry);
}

void GameplayScene::shuffleStations() {
    // The remainders give an arrangement number of 0 to 5 for the bottles and 0 to 23 for the
    // containers.
    bottles = static_cast<int>(lrand48() % 6);
    containers = static_cast<int>(lrand48() % 24);
    shop::arrangeHardMode(stationMenus, bottles, containers);
}

void GameplayScene::hideCustomers() {
    // Only visibility changes here; the nodes stay in the tree for the places to show again.
    for (int p = 0; p < 3; ++p) {
        for (eng::Sprite* s :
             {customerSprites[p], smokeSprites[p], bubbles[p], bubbleCup[p], bubbleDrink[p],
              bubbleMilk[p], bubbleCream[p], bubbleSyrup[p], bubblePastry[p]})
            if (s) s->setVisible(false);
    }
}

// ---------------------------------------------------------------------------------------------
// Stage

void GameplayScene::registerWithTouchDispatcher() {
    eng::TouchDispatcher::get().addTargetedDelegate(this, 1, true);
}

void GameplayScene::onEnter() {
    // The targeted registration happens in the layer's own entry (touch is enabled in init).
    eng::Layer::onEnter();
}

void GameplayScene::onExit() {
    // Undoes registerWithTouchDispatcher before the children go, so that no touch is tested
    // against sprites that have been removed. The textures are purged only after the nodes that
    // draw with them have left the tree.
    eng::TouchDispatcher::get().removeDelegate(this);
    removeAllChildren(true);
    hud = nullptr;
    eng::TextureCache::get().purge();
    controller()->zeroOrders();
    eng::Layer::onExit();
}

// ---------------------------------------------------------------------------------------------
// Customers

void GameplayScene::spawnAt(int drawn) {
    // Two of the six draws belong to each place: 1 and 4 to the first, 2 and 5 to the second, 3
    // and 6 to the third. A draw for a taken place brings nobody, and the next chance is the
    // spawner's next tick.
    switch (drawn) {
        case 1:
        case 4:
            addCustomer1();
            break;
        case 2:
        case 5:
            addCustomer2();
            break;
        default:
            addCustomer3();
            break;
    }
}

void GameplayScene::sceneLoop(float) {
    spawnAt(draw1To(6));
}

void GameplayScene::sceneLoop1(float) {
    // No draw is made until customersOnScreen is back to 0, so the next customer comes on a later
    // tick of the spawner.
    if (customersOnScreen > 0) return;
    spawnAt(draw1To(6));
}

void GameplayScene::sceneLoop2(float) {
    // A draw with one customer on screen can bring the second; with two there, the tick is
    // skipped.
    if (customersOnScreen > 1) return;
    spawnAt(draw1To(6));
}

// From here to removeCus3Order the numbered methods pass the call to one place, customer 1 being
// places[0]. They need the places that buildPlaces sets up in init.
void GameplayScene::addCustomer1() {
    places[0]->arrive();
}
void GameplayScene::addCustomer2() {
    places[1]->arrive();
}
void GameplayScene::addCustomer3() {
    places[2]->arrive();
}

void GameplayScene::cus1PlaceOrder(eng::Node* customer) {
    places[0]->placeOrder(customer);
}
void GameplayScene::cus2PlaceOrder(eng::Node* customer) {
    places[1]->placeOrder(customer);
}
void GameplayScene::cus3PlaceOrder(eng::Node* customer) {
    places[2]->placeOrder(customer);
}

void GameplayScene::hideCus1Order(float dt) {
    places[0]->hideOrder(dt);
}
void GameplayScene::hideCus2Order(float dt) {
    places[1]->hideOrder(dt);
}
void GameplayScene::hideCus3Order(float dt) {
    places[2]->hideOrder(dt);
}
void GameplayScene::showCus1Order(float dt) {
    places[0]->showOrder(dt);
}
void GameplayScene::showCus2Order(float dt) {
    places[1]->showOrder(dt);
}
void GameplayScene::showCus3Order(float dt) {
    places[2]->showOrder(dt);
}

void GameplayScene::removeCustomer1(bool served) {
    places[0]->leave(served);
}
void GameplayScene::removeCustomer2(bool served) {
    places[1]->leave(served);
}
void GameplayScene::removeCustomer3(bool served) {
    places[2]->leave(served);
}

std::vector<eng::Point> GameplayScene::servedExitPoints(int place, int side) {
    return shop::servedExitPoints(place, side);
}

float GameplayScene::servedExitDivisor(int place, int side) {
    return shop::servedExitDivisor(place, side);
}

void GameplayScene::removeCus1Order() {
    places[0]->freePlace();
}
void GameplayScene::removeCus2Order() {
    places[1]->freePlace();
}
void GameplayScene::removeCus3Order() {
    places[2]->freePlace();
}

// ---------------------------------------------------------------------------------------------
// Order assembly

bool GameplayScene::refusesTaps() const {
    return eng::SceneManager::get().isPaused();
}

// Station taps all pass through here, so this one pause test covers every ingredient. What the
// counter accepts is decided in Counter::add.
void GameplayScene::addToCounter(int code) {
    if (refusesTaps()) return;
    counter.add(code);
}

void GameplayScene::addToOrder(eng::MenuItem* station) {
    addToCounter(station->value());
}

// The single-station handlers carry their own code and ignore the sender, so unlike addToOrder
// they can be called with null.
void GameplayScene::addCupToOrder(eng::MenuItem*) {
    addToCounter(kCodeCup);
}
void GameplayScene::addOneDropToOrder(eng::MenuItem*) {
    addToCounter(kCodeOneShot);
}
void GameplayScene::addTwoDropToOrder(eng::MenuItem*) {
    addToCounter(kCodeTwoShots);
}
void GameplayScene::addGreenTeaToOrder(eng::MenuItem*) {
    addToCounter(kCodeGreenTea);
}
void GameplayScene::addRedTeaToOrder(eng::MenuItem*) {
    addToCounter(kCodeRedTea);
}
void GameplayScene::addMilkToOrder(eng::MenuItem*) {
    addToCounter(kCodeMilk);
}
void GameplayScene::addCreamToOrder(eng::MenuItem*) {
    addToCounter(kCodeCream);
}
void GameplayScene::addCaraSyrupToOrder(eng::MenuItem*) {
    addToCounter(kCodeCaramel);
}
void GameplayScene::addChocoSyrupToOrder(eng::MenuItem*) {
    addToCounter(kCodeChocolate);
}
void GameplayScene::addStrawSyrupToOrder(eng::MenuItem*) {
    addToCounter(kCodeStrawberry);
}
void GameplayScene::addDonutToOrder(eng::MenuItem*) {
    addToCounter(kCodeDonut);
}
void GameplayScene::addLemonToOrder(eng::MenuItem*) {
    addToCounter(kCodeLemon);
}
void GameplayScene::addCupcakeToOrder(eng::MenuItem*) {
    addToCounter(kCodeCupcake);
}

GameplayScene::CounterFlag::operator bool() const {
    // The controller's record is read at each conversion and nothing is cached, so a flag cannot
    // fall out of step with the order.
    const int code = GameEngine::sharedEngine()->assembledOrder[slot_];
    return coffeeOnly_ ? isCoffee(code) : code != kCodeNone;
}

void GameplayScene::hideOrder() {
    counter.clear();
}

// Throwing an order away costs the player the multiplier, just as a wrong serve does.
void GameplayScene::throwAway(eng::MenuItem*) {
    if (refusesTaps()) return;
    play("Garbage_bin.mp3");
    hideOrder();
    multiplier = 1;
    if (hud) hud->updateMultiplier();
}

// ---------------------------------------------------------------------------------------------
// Serving

eng::Rect GameplayScene::rectOfSprite(const eng::Sprite* sprite) const {
    const eng::Size size = sprite->getContentSize();
    const eng::Point at = sprite->getPosition();
    // The margin counts twice in each dimension: at 75 points, a 40 by 60 sprite gets a 190 by 210
    // area. The result is compared directly with touch locations, so the sprite's parent has to
    // share the layer's coordinates.
    const float w = size.width + 2 * kHitMargin, h = size.height + 2 * kHitMargin;
    return eng::Rect(at.x - w / 2, at.y - h / 2, w, h);
}

bool GameplayScene::touchBegan(eng::Touch* touch) {
    if (eng::SceneManager::get().isPaused()) {
        draggingOrder = false;
        return false;
    }
    if (rectOfSprite(orderCup).containsPoint(touch->getLocation())) {
        draggingOrder = true;
        // Remembering the count catches a pause that has already ended. If the drag began at count
        // 4 and the player paused and resumed, the count is 5 and the drag is dropped although the
        // game is running again.
        dragPauses = eng::SceneManager::get().pausesBegun();
        play("swoosh.mp3");
    }
    return true;
}

void GameplayScene::dropOvertakenDrag() {
    const eng::SceneManager& m = eng::SceneManager::get();
    // The null touch is fine here because touchCancelled does not look at its argument.
    if (draggingOrder && (m.isPaused() || m.pausesBegun() != dragPauses)) touchCancelled(nullptr);
}

void GameplayScene::touchMoved(eng::Touch* touch) {
    dropOvertakenDrag();
    if (eng::SceneManager::get().isPaused()) return;
    const eng::Point p = touch->getLocation();
    // The order follows only while the finger is inside the enlarged area around the cup's present
    // position.
    if (rectOfSprite(orderCup).containsPoint(p)) counter.moveTo(p);
}

void GameplayScene::touchEnded(eng::Touch* touch) {
    dropOvertakenDrag();
    const eng::Point p = touch->getLocation();
    // A drag overtaken by a pause has already cleared draggingOrder above, so it serves nobody. An
    // order without a cup is not offered either, which means a pastry alone cannot be served.
    if (draggingOrder && controller()->assembledOrder[kSlotCup] > 0) {
        // Every place is tested, left to right, against what is on the counter at that moment.
        if (rectOfSprite(customerSprites[0]).containsPoint(p) && waiting[0]) checkCustomer1Order();
        if (rectOfSprite(customerSprites[1]).containsPoint(p) && waiting[1]) checkCustomer2Order();
        if (rectOfSprite(customerSprites[2]).containsPoint(p) && waiting[2]) checkCustomer3Order();
    }
    returnOrderToStartPosition();
    draggingOrder = false;
}

void GameplayScene::touchCancelled(eng::Touch*) {
    // A cancelled drag serves nobody; the order must not be left hanging where the finger was.
    returnOrderToStartPosition();
    draggingOrder = false;
}

void GameplayScene::returnOrderToStartPosition() {
    counter.returnToStart();
}

void GameplayScene::checkCustomer1Order() {
    checkOrderAt(0);
}
void GameplayScene::checkCustomer2Order() {
    checkOrderAt(1);
}
void GameplayScene::checkCustomer3Order() {
    checkOrderAt(2);
}

// Both outcomes of a serve are settled here. A match empties the counter and sends the customer
// off; a mismatch leaves the order on the counter, to be completed, thrown away or offered to
// another place.
void GameplayScene::checkOrderAt(int p) {
    GameEngine* engine = controller();
    if (orderMatches(engine->assembledOrder, engine->placeOrders[p])) {
        places[p]->thank();
        hideOrder();
        // The payment uses the multiplier as it stood before this serve, which is moved on only
        // afterwards.
        score = addCapped(score, placeValue[p] * serveFactor(multiplier));
        places[p]->leave(true);
        if (hud) hud->updateScore();
        multiplier = multiplierAfterServe(multiplier);
        if (hud) {
            // The badge is chosen from the multiplier already moved on, so this has to follow the
            // update above. HUD places count from 1, hence p + 1.
            hud->showMultiplier(p + 1);
            hud->updateMultiplier();
        }
        return;
    }

    multiplier = 1;
    if (hud) hud->updateMultiplier();
    places[p]->playSmoke();
    // The timer is the place's own, not the layer's, so smoke at one place does not disturb
    // another's, and endScene has to stop it separately.
    places[p]->schedule(&CustomerPlace::hideSmoke, 2.0f);
    returnOrderToStartPosition();
}

void GameplayScene::playCus1Smoke() {
    places[0]->playSmoke();
}
void GameplayScene::playCus2Smoke() {
    places[1]->playSmoke();
}
void GameplayScene::playCus3Smoke() {
    places[2]->playSmoke();
}

void GameplayScene::hideCus1Smoke(float dt) {
    places[0]->hideSmoke(dt);
}
void GameplayScene::hideCus2Smoke(float dt) {
    places[1]->hideSmoke(dt);
}
void GameplayScene::hideCus3Smoke(float dt) {
    places[2]->hideSmoke(dt);
}

// ---------------------------------------------------------------------------------------------
// Level clock

void GameplayScene::timerLoop(float) {
    // Takes off a fixed 0.1 whatever time really passed, so the step must match the 0.1 second
    // interval given to schedule in init.
    gameTimer = static_cast<float>(static_cast<double>(gameTimer) - 0.1);
    if (hud) hud->updateTimer();
    if (gameTimer <= 0) {
        eng::Audio::get().stopBackgroundMusic();
        controller()->gameOver();
    }
}

void GameplayScene::winLoop(float) {
    // Reaching the goal exactly is enough, and the level then ends without waiting for the clock.
    if (score >= goalScore) endScene();
}

void GameplayScene::endScene() {
    for (eng::Sprite* s : smokeSprites) s->stopAllActions();
    // Every timer of the level stops at once: the layer's and the places' own.
    unscheduleAllSelectors();
    // The layer's own unscheduling does not reach timers held by the places, so their patience
    // clocks and smoke timers are stopped one by one before the results appear.
    for (CustomerPlace* place : places) place->unscheduleAllSelectors();
    controller()->showResultsScreen();
}

// In a level Back is the pause button, and on the pause board it resumes.
bool GameplayScene::onBack() {
    return onPauseKey();
}

bool GameplayScene::onPauseKey() {
    // Without a HUD there is no pause board to open, and the key is reported as not handled.
    if (!hud) return false;
    hud->togglePause();
    return true;
}
