#include "shop/GameplayScene.h"

#include <cstdlib>
#include <vector>

#include "campaign/GameEngine.h"
#include "campaign/GameGlobals.h"
#include "common/CappedCount.h"
#include "engine/Audio.h"
#include "engine/SceneManager.h"
#include "engine/TextureCache.h"
#include "shop/HUDLayer.h"
#include "shop/ShopLayout.h"

namespace {

using enum shop::Slot;
using enum shop::Code;
using shop::CounterItem;
using shop::counterItem;
using shop::counterTakes;
using shop::CustomerDraw;
using shop::customerStartPoint;
using shop::draw1To;
using shop::drawCustomer;
using shop::isCoffee;
using shop::kBackgroundCentre;
using shop::kBubbleCoffeeY;
using shop::kBubbleItemX;
using shop::kBubbleItemY;
using shop::kBubblePastryDX;
using shop::kBubblePastryY;
using shop::kBubbleTopY;
using shop::kBubbleX;
using shop::kBubbleY;
using shop::kCharacterSheet;
using shop::kCoffeeOffset;
using shop::kCoffeeSheet;
using shop::kCoffeeSpot;
using shop::kCupSpot;
using shop::kHitMargin;
using shop::kLeftEdgeX;
using shop::kPastryOffset;
using shop::kPastrySpot;
using shop::kRightEdgeX;
using shop::kSmokeSheet;
using shop::kSmokeY;
using shop::kStandingX;
using shop::kStandingY;
using shop::kTopOffset;
using shop::kTopSpot;
using shop::multiplierAfterServe;
using shop::orderMatches;
using shop::serveFactor;

// Customer frames: F0 served, F1 and F3 as patience runs down, F2 walking in and waiting.
enum Frame { kFrameServed = 0, kFrameAngry = 1, kFrameWaiting = 2, kFrameImpatient = 3 };

const char* const kThanksSounds[10] = {
    "thanks_male.mp3", "woo_hoo.mp3", "woo_hoo.mp3", "yum.mp3",       "Thank_you.mp3",
    "thanks_male.mp3", "yum.mp3",     "yum.mp3",     "Cool_male.mp3", "yum.mp3",
};

void play(const char* effect) {
    eng::Audio::get().playEffect(effect);
}

GameEngine* controller() {
    return GameEngine::sharedEngine();
}

}  // namespace

const GameplayScene::Tick GameplayScene::kHideOrder[3] = {
    &GameplayScene::hideCus1Order, &GameplayScene::hideCus2Order, &GameplayScene::hideCus3Order};
const GameplayScene::Tick GameplayScene::kShowOrder[3] = {
    &GameplayScene::showCus1Order, &GameplayScene::showCus2Order, &GameplayScene::showCus3Order};
const GameplayScene::Tick GameplayScene::kHideSmoke[3] = {
    &GameplayScene::hideCus1Smoke, &GameplayScene::hideCus2Smoke, &GameplayScene::hideCus3Smoke};

int GameplayScene::characterRect(int look, int frame) {
    if (look < 1 || look > 10) look = 1;
    return kRectFirstCharacter + 4 * (look - 1) + frame;
}

// ---------------------------------------------------------------------------------------------
// Building the level

void GameplayScene::fillSheetRects() {
    int i = 0;
    for (const eng::Rect& r : kCoffeeSheet) sheetRects[i++] = r;
    for (const eng::Rect& r : kSmokeSheet) sheetRects[i++] = r;
    for (const eng::Rect& r : kCharacterSheet) sheetRects[i++] = r;
}

bool GameplayScene::init() {
    if (!eng::Layer::init()) return false;
    for (int p = 0; p < 3; ++p) smokePlaying[p] = drinkIsTea[p] = hasPastry[p] = false;
    eng::TextureCache::get().removeUnused();

    fillSheetRects();
    setTouchEnabled(true);

    eng::Ref<HUDLayer> hudLayer = HUDLayer::create();
    hud = hudLayer.get();
    if (hud) {
        hud->setPosition(0, 0);
        addChild(hud, 35);
    }

    eng::Ref<eng::SpriteBatch> counter = eng::SpriteBatch::create("Coffee.png");
    counterBatch = counter.get();
    addChild(counterBatch, 36);

    eng::Ref<eng::Sprite> background = eng::Sprite::create(shop::shopBackground(newLevel));
    background->setPosition(kBackgroundCentre);
    addChild(background.get(), 1);

    eng::Ref<eng::Sprite> counterTop = eng::Sprite::create("ob_counter.png");
    counterTop->setScaleY(1.08f);
    counterTop->setAnchorPoint({0, 0});
    counterTop->setPosition(0, 0);
    addChild(counterTop.get(), 2);

    buildCustomers();
    buildStations();
    buildCounter();

    hideOrder();

    const float spawnInterval = GameEngine::usableInterval(spawnRate);
    if (currentLevel <= 2 && !isHard)
        schedule(&GameplayScene::sceneLoop1, spawnInterval);
    else if (currentLevel == 3 && !isHard)
        schedule(&GameplayScene::sceneLoop2, spawnInterval);
    else
        schedule(&GameplayScene::sceneLoop, spawnInterval);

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

void GameplayScene::buildCustomers() {
    eng::Ref<eng::SpriteBatch> smoke = eng::SpriteBatch::create("Smoke.png");
    smokeBatch = smoke.get();
    addChild(smokeBatch, 15);
    for (int p = 0; p < 3; ++p) {
        eng::Ref<eng::Sprite> puff =
            eng::Sprite::createWithTexture(smokeBatch->getTexture(), sheetRects[kRectSmoke1]);
        puff->setPosition(kStandingX[p], kSmokeY);
        smokeBatch->addChild(puff.get(), 20);
        smokeSprites[p] = puff.get();
    }

    // Added after the background at the same z, so the customers stand in front of it and behind
    // the counter.
    eng::Ref<eng::SpriteBatch> characters = eng::SpriteBatch::create("Characters.png");
    characterBatch = characters.get();
    addChild(characterBatch, 1);
    for (int p = 0; p < 3; ++p) {
        eng::Ref<eng::Sprite> customer = eng::Sprite::createWithTexture(
            characterBatch->getTexture(), sheetRects[characterRect(5, kFrameServed)]);
        customer->setPosition(customerStartPoint(p));
        characterBatch->addChild(customer.get(), 0);
        customerSprites[p] = customer.get();
    }

    for (int p = 0; p < 3; ++p) {
        eng::Ref<eng::Sprite> bubble = eng::Sprite::create("zu_bubble.png");
        bubble->setScaleY(0.75f);
        bubble->setPosition(kBubbleX[p], kBubbleY);
        addChild(bubble.get(), 3);
        bubbles[p] = bubble.get();
    }

    eng::Ref<eng::SpriteBatch> bubbleItems = eng::SpriteBatch::create("Coffee.png");
    bubbleBatch = bubbleItems.get();
    addChild(bubbleBatch, 5);
    const auto item = [&](int rect, float scale, float x, float y, int z) {
        eng::Ref<eng::Sprite> s =
            eng::Sprite::createWithTexture(bubbleBatch->getTexture(), sheetRects[rect]);
        s->setScale(scale);
        s->setPosition(x, y);
        bubbleBatch->addChild(s.get(), z);
        return s.get();
    };
    for (int p = 0; p < 3; ++p) {
        const float x = kBubbleItemX[p];
        bubbleCup[p] = item(kRectCup, 0.4f, x, kBubbleItemY, 40);
        bubbleDrink[p] = item(kRectCoffeeOneShot, 0.4f, x, kBubbleItemY, 0);
        bubbleMilk[p] = item(kRectMilk, 0.4f, x, kBubbleItemY, 0);
        bubbleCream[p] = item(kRectCream, 0.4f, x, kBubbleTopY, 45);
        bubbleSyrup[p] = item(kRectChocolate, 0.4f, x, kBubbleTopY, 45);
        bubblePastry[p] = item(kRectDonut, 0.35f, x + kBubblePastryDX, kBubblePastryY, 0);
    }
}

void GameplayScene::buildStations() {
    // Every ingredient station calls the one handler with its item code; the trash throws away.
    shop::StationSetup setup;
    setup.bind = [this](const shop::Station& station, eng::MenuItem* item) {
        if (station.action == shop::StationAction::Trash) {
            item->setCallback([this](eng::MenuItem* sender) { throwAway(sender); });
            return;
        }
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
    const auto item = [&](int rect, eng::Point at, int z) {
        eng::Ref<eng::Sprite> s =
            eng::Sprite::createWithTexture(counterBatch->getTexture(), sheetRects[rect]);
        s->setPosition(at);
        counterBatch->addChild(s.get(), z);
        return s.get();
    };
    orderCup = item(kRectCup, kCupSpot, 45);
    orderDrink = item(kRectCoffeeOneShot, kCupSpot, 40);
    orderMilk = item(kRectMilk, kCupSpot, 40);
    orderCream = item(kRectCream, kTopSpot, 50);
    orderSyrup = item(kRectCaramel, kTopSpot, 50);
    orderPastry = item(kRectDonut, kPastrySpot, 0);
}

void GameplayScene::shuffleStations() {
    bottles = static_cast<int>(lrand48() % 6);
    containers = static_cast<int>(lrand48() % 24);
    shop::arrangeHardMode(stationMenus, bottles, containers);
}

void GameplayScene::hideCustomers() {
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
    if (customersOnScreen > 0) return;
    spawnAt(draw1To(6));
}

void GameplayScene::sceneLoop2(float) {
    if (customersOnScreen > 1) return;
    spawnAt(draw1To(6));
}

void GameplayScene::addCustomer1() {
    addCustomerAt(0);
}
void GameplayScene::addCustomer2() {
    addCustomerAt(1);
}
void GameplayScene::addCustomer3() {
    addCustomerAt(2);
}

void GameplayScene::addCustomerAt(int p) {
    GameEngine* engine = controller();
    if (engine->placeTaken[p] != 0) return;

    customersOnScreen += 1;
    patienceStage[p] = 1;

    const CustomerDraw drawn =
        drawCustomer(currentLevel, isHard, looks[(p + 1) % 3], looks[(p + 2) % 3]);
    looks[p] = drawn.look;
    const int* order = drawn.order;
    for (int slot = 0; slot < kSlotCount; ++slot) engine->placeOrders[p][slot] = order[slot];

    eng::Sprite* customer = customerSprites[p];
    customer->setTextureRect(sheetRects[characterRect(looks[p], kFrameWaiting)]);
    customer->setFlipX(drawn.fromLeft);  // from the left it walks in facing right
    customer->setVisible(true);
    customer->setPosition(drawn.fromLeft ? kLeftEdgeX : kRightEdgeX, kStandingY);

    // The bubble shows the order; a slot left empty keeps its last picture, hidden.
    const auto picture = [&](int code) { return sheetRects[counterItem(code)->picture]; };
    bubbleCup[p]->setTextureRect(picture(kCodeCup));
    const int drink = order[kSlotDrink];
    bubbleDrink[p]->setTextureRect(picture(drink));
    bubbleDrink[p]->setPosition(kBubbleItemX[p], isCoffee(drink) ? kBubbleCoffeeY : kBubbleItemY);
    drinkIsTea[p] = !isCoffee(drink);
    if (order[kSlotPastry] != kCodeNone) {
        hasPastry[p] = true;
        bubblePastry[p]->setTextureRect(picture(order[kSlotPastry]));
    }
    if (order[kSlotMilk] != kCodeNone) bubbleMilk[p]->setTextureRect(picture(kCodeMilk));
    if (order[kSlotSyrup] != kCodeNone) bubbleSyrup[p]->setTextureRect(picture(order[kSlotSyrup]));

    engine->placeTaken[p] = 1;

    static constexpr void (GameplayScene::*kArrival[3])(eng::Node*) = {
        &GameplayScene::cus1PlaceOrder, &GameplayScene::cus2PlaceOrder,
        &GameplayScene::cus3PlaceOrder};
    customer->runAction(
        eng::Sequence::create({eng::MoveTo::create(GameEngine::usableInterval(movementSpeed),
                                                   {kStandingX[p], kStandingY}),
                               eng::CallFunc::create(this, kArrival[p])}));
}

void GameplayScene::cus1PlaceOrder(eng::Node*) {
    placeOrderAt(0);
}
void GameplayScene::cus2PlaceOrder(eng::Node*) {
    placeOrderAt(1);
}
void GameplayScene::cus3PlaceOrder(eng::Node*) {
    placeOrderAt(2);
}

void GameplayScene::placeOrderAt(int p) {
    const int* order = controller()->placeOrders[p];
    placeValue[p] = 10;
    waiting[p] = true;
    customerSprites[p]->setFlipX(false);
    play("order.mp3");
    bubbles[p]->setVisible(true);
    bubbleCup[p]->setVisible(true);
    bubbleDrink[p]->setVisible(true);
    if (hasPastry[p]) bubblePastry[p]->setVisible(true);
    if (order[kSlotMilk] > 0) bubbleMilk[p]->setVisible(true);
    if (order[kSlotCream] > 0) bubbleCream[p]->setVisible(true);
    if (order[kSlotSyrup] > 0) bubbleSyrup[p]->setVisible(true);
    schedule(kHideOrder[p], GameEngine::usableInterval(patience));
}

void GameplayScene::hideCus1Order(float) {
    hideOrderAt(0);
}
void GameplayScene::hideCus2Order(float) {
    hideOrderAt(1);
}
void GameplayScene::hideCus3Order(float) {
    hideOrderAt(2);
}
void GameplayScene::showCus1Order(float) {
    showOrderAt(0);
}
void GameplayScene::showCus2Order(float) {
    showOrderAt(1);
}
void GameplayScene::showCus3Order(float) {
    showOrderAt(2);
}

void GameplayScene::hideOrderAt(int p) {
    unschedule(kHideOrder[p]);
    eng::Sprite* customer = customerSprites[p];
    switch (patienceStage[p]) {
        case 3:
            placeValue[p] = 7;
            customer->setTextureRect(sheetRects[characterRect(looks[p], kFrameWaiting)]);
            break;
        case 5:
            placeValue[p] = 5;
            customer->setTextureRect(sheetRects[characterRect(looks[p], kFrameImpatient)]);
            break;
        case 7:
            placeValue[p] = 3;
            customer->setTextureRect(sheetRects[characterRect(looks[p], kFrameAngry)]);
            break;
        case 9:
            placeValue[p] = 0;
            removeCustomerAt(p, false);
            return;
        default:
            break;
    }
    schedule(kShowOrder[p], GameEngine::usableInterval(patience / 2));
}

void GameplayScene::showOrderAt(int p) {
    unschedule(kShowOrder[p]);
    patienceStage[p] += 1;
    schedule(kHideOrder[p], GameEngine::usableInterval(patience));
}

void GameplayScene::removeCustomer1(bool served) {
    removeCustomerAt(0, served);
}
void GameplayScene::removeCustomer2(bool served) {
    removeCustomerAt(1, served);
}
void GameplayScene::removeCustomer3(bool served) {
    removeCustomerAt(2, served);
}

void GameplayScene::removeCustomerAt(int p, bool served) {
    unschedule(kHideOrder[p]);
    unschedule(kShowOrder[p]);
    for (eng::Sprite* s : {smokeSprites[p], bubbles[p], bubbleCup[p], bubbleDrink[p], bubbleMilk[p],
                           bubbleCream[p], bubbleSyrup[p], bubblePastry[p]})
        s->setVisible(false);
    hasPastry[p] = false;
    waiting[p] = false;

    const int side = draw1To(2);
    if (served) {
        servedExit(p, side);
        return;
    }
    const float walk = GameEngine::usableInterval(movementSpeed);
    eng::Point to{kLeftEdgeX, kStandingY};
    float time = walk;
    if (side == 1) {
        customerSprites[p]->setFlipX(false);
    } else {
        customerSprites[p]->setFlipX(true);
        to = {kRightEdgeX, kStandingY};
        if (p == 1) time = walk / 4;
    }
    leaveAndFree(p, &to, 1, time);
}

std::vector<eng::Point> GameplayScene::servedExitPoints(int place, int side) {
    return shop::servedExitPoints(place, side);
}

float GameplayScene::servedExitDivisor(int place, int side) {
    return shop::servedExitDivisor(place, side);
}

void GameplayScene::servedExit(int p, int side) {
    // Leaving to the right, the customer is mirrored to face the way it skips.
    customerSprites[p]->setFlipX(side == 2);
    const std::vector<eng::Point> points = servedExitPoints(p, side);
    const float stepTime = GameEngine::usableInterval(movementSpeed) / servedExitDivisor(p, side);
    leaveAndFree(p, points.data(), static_cast<int>(points.size()), stepTime);
}

void GameplayScene::leaveAndFree(int p, const eng::Point* points, int count, float stepTime) {
    std::vector<eng::Ref<eng::Action>> steps;
    for (int i = 0; i < count; ++i) steps.push_back(eng::MoveTo::create(stepTime, points[i]));
    static constexpr void (GameplayScene::*kRemoveOrder[3])() = {&GameplayScene::removeCus1Order,
                                                                 &GameplayScene::removeCus2Order,
                                                                 &GameplayScene::removeCus3Order};
    steps.push_back(eng::CallFunc::create(this, kRemoveOrder[p]));
    customerSprites[p]->runAction(eng::makeRef<eng::Sequence>(std::move(steps)).get());
}

void GameplayScene::removeCus1Order() {
    removeOrderAt(0);
}
void GameplayScene::removeCus2Order() {
    removeOrderAt(1);
}
void GameplayScene::removeCus3Order() {
    removeOrderAt(2);
}

void GameplayScene::removeOrderAt(int p) {
    GameEngine* engine = controller();
    customersOnScreen -= 1;
    for (int& code : engine->placeOrders[p]) code = 0;
    engine->placeTaken[p] = 0;
    customerSprites[p]->setVisible(false);
}

// ---------------------------------------------------------------------------------------------
// Order assembly

bool GameplayScene::refusesTaps() const {
    return eng::SceneManager::get().isPaused();
}

eng::Sprite* GameplayScene::counterSprite(int slot) const {
    eng::Sprite* const sprites[kSlotCount] = {orderCup,   orderDrink, orderMilk,
                                              orderCream, orderSyrup, orderPastry};
    return sprites[slot];
}

void GameplayScene::addToCounter(int code) {
    int* counter = controller()->assembledOrder;
    if (refusesTaps() || !counterTakes(counter, code)) return;
    const CounterItem& item = *counterItem(code);
    play(item.sound);
    eng::Sprite* sprite = counterSprite(item.slot);
    sprite->setTextureRect(sheetRects[item.picture]);
    sprite->setVisible(true);
    sprite->setPosition(item.spot);
    counter[item.slot] = code;
}

void GameplayScene::addToOrder(eng::MenuItem* station) {
    addToCounter(station->value());
}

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
    const int code = GameEngine::sharedEngine()->assembledOrder[slot_];
    return coffeeOnly_ ? isCoffee(code) : code != kCodeNone;
}

void GameplayScene::hideOrder() {
    for (eng::Sprite* s : {orderCup, orderDrink, orderMilk, orderCream, orderSyrup, orderPastry})
        if (s) s->setVisible(false);
    for (int& code : controller()->assembledOrder) code = kCodeNone;
}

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
        play("swoosh.mp3");
    }
    return true;
}

void GameplayScene::moveOrderTo(eng::Point p) {
    orderCup->setPosition(p);
    orderDrink->setPosition(coffeeInCup ? p + kCoffeeOffset : p);
    orderMilk->setPosition(p);
    orderCream->setPosition(p + kTopOffset);
    orderSyrup->setPosition(p + kTopOffset);
    orderPastry->setPosition(p + kPastryOffset);
}

void GameplayScene::touchMoved(eng::Touch* touch) {
    const eng::Point p = touch->getLocation();
    if (rectOfSprite(orderCup).containsPoint(p)) moveOrderTo(p);
}

void GameplayScene::touchEnded(eng::Touch* touch) {
    const eng::Point p = touch->getLocation();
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
    orderDrink->setPosition(coffeeInCup ? kCoffeeSpot : kCupSpot);
    orderCup->setPosition(kCupSpot);
    orderMilk->setPosition(kCupSpot);
    orderSyrup->setPosition(kTopSpot);
    orderCream->setPosition(kTopSpot);
    orderPastry->setPosition(kPastrySpot);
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

void GameplayScene::checkOrderAt(int p) {
    GameEngine* engine = controller();
    if (orderMatches(engine->assembledOrder, engine->placeOrders[p])) {
        if (looks[p] >= 1 && looks[p] <= 10) play(kThanksSounds[looks[p] - 1]);
        customerSprites[p]->setTextureRect(sheetRects[characterRect(looks[p], kFrameServed)]);
        hideOrder();
        score = addCapped(score, placeValue[p] * serveFactor(multiplier));
        removeCustomerAt(p, true);
        if (hud) hud->updateScore();
        multiplier = multiplierAfterServe(multiplier);
        if (hud) {
            hud->showMultiplier(p + 1);
            hud->updateMultiplier();
        }
        return;
    }

    multiplier = 1;
    if (hud) hud->updateMultiplier();
    playSmokeAt(p);
    schedule(kHideSmoke[p], 2.0f);
    returnOrderToStartPosition();
}

void GameplayScene::playCus1Smoke() {
    playSmokeAt(0);
}
void GameplayScene::playCus2Smoke() {
    playSmokeAt(1);
}
void GameplayScene::playCus3Smoke() {
    playSmokeAt(2);
}

void GameplayScene::playSmokeAt(int p) {
    if (smokePlaying[p]) return;
    smokeAnimation = eng::Animation::create();
    smokeAnimation->addSpriteFrame(smokeBatch->getTexture(), sheetRects[kRectSmoke1]);
    smokeAnimation->addSpriteFrame(smokeBatch->getTexture(), sheetRects[kRectSmoke2]);
    smokeAnimation->setDelayPerUnit(0.1f);
    smokeAnimation->setRestoreOriginalFrame(true);
    smokeAction = eng::RepeatForever::create(eng::Animate::create(smokeAnimation.get()).get());
    smokeSprites[p]->setVisible(true);
    smokeSprites[p]->runAction(smokeAction.get());
    smokePlaying[p] = true;
}

void GameplayScene::hideCus1Smoke(float) {
    hideSmokeAt(0);
}
void GameplayScene::hideCus2Smoke(float) {
    hideSmokeAt(1);
}
void GameplayScene::hideCus3Smoke(float) {
    hideSmokeAt(2);
}

void GameplayScene::hideSmokeAt(int p) {
    unschedule(kHideSmoke[p]);
    smokePlaying[p] = false;
    smokeSprites[p]->setVisible(false);
    smokeSprites[p]->stopAllActions();
}

// ---------------------------------------------------------------------------------------------
// Level clock

void GameplayScene::timerLoop(float) {
    gameTimer = static_cast<float>(static_cast<double>(gameTimer) - 0.1);
    if (hud) hud->updateTimer();
    if (gameTimer <= 0) {
        eng::Audio::get().stopBackgroundMusic();
        controller()->gameOver();
    }
}

void GameplayScene::winLoop(float) {
    if (score >= goalScore) endScene();
}

void GameplayScene::endScene() {
    for (eng::Sprite* s : smokeSprites) s->stopAllActions();
    unscheduleAllSelectors();
    controller()->showResultsScreen();
}

// In a level Back is the pause button, and on the pause board it resumes.
bool GameplayScene::onBack() {
    return onPauseKey();
}

bool GameplayScene::onPauseKey() {
    if (!hud) return false;
    hud->togglePause();
    return true;
}
