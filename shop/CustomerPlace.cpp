/*
 * Runs the customers at the shop's three places, each through the same cycle. arrive() draws a
 * look and an order and starts the walk in, placeOrder() opens the bubble when the walk ends, and
 * two alternating timers wear the patience down until leave() sends the customer out and
 * freePlace() opens the place again. The pictures, flags and values live in the scene's arrays and
 * the order codes in the controller, both indexed by place, so buildPlaces() must have filled the
 * scene before a customer arrives.
 */
#include "shop/CustomerPlace.h"

#include <vector>

#include "campaign/GameEngine.h"
#include "campaign/GameGlobals.h"
#include "engine/Audio.h"
#include "shop/GameplayScene.h"
#include "shop/OrderRules.h"
#include "shop/ShopLayout.h"

namespace {

using enum shop::Slot;
using enum shop::Code;

// Customer frames: F0 served, F1 and F3 as patience runs down, F2 walking in and waiting.
enum Frame { kFrameServed = 0, kFrameAngry = 1, kFrameWaiting = 2, kFrameImpatient = 3 };

// Indexed by look minus 1, so look 1 plays the first entry and look 5 "Thank_you.mp3".
const char* const kThanksSounds[10] = {
    "thanks_male.mp3", "woo_hoo.mp3", "woo_hoo.mp3", "yum.mp3",       "Thank_you.mp3",
    "thanks_male.mp3", "yum.mp3",     "yum.mp3",     "Cool_male.mp3", "yum.mp3",
};

// Before its first walk a customer shows this look's served frame, off screen.
constexpr int kPlaceholderLook = 5;

void play(const char* effect) {
    eng::Audio::get().playEffect(effect);
}

GameEngine* controller() {
    return GameEngine::sharedEngine();
}

}  // namespace

// The customer keeps a plain pointer to the shop and reads its arrays throughout, so the scene
// must outlive it. A failed init() gives nullptr.
eng::Ref<CustomerPlace> CustomerPlace::create(GameplayScene* shop, int place, eng::Texture* sheet,
                                              eng::Rect rect) {
    eng::Ref<CustomerPlace> customer = eng::makeRef<CustomerPlace>();
    if (!customer->init()) return nullptr;
    customer->shop_ = shop;
    customer->place_ = place;
    customer->texture_ = sheet;
    customer->setTextureRect(rect);
    return customer;
}

void CustomerPlace::buildPlaces(GameplayScene* scene) {
    GameplayScene& s = *scene;
    eng::Ref<eng::SpriteBatch> smoke = eng::SpriteBatch::create("Smoke.png");
    s.smokeBatch = smoke.get();
    s.addChild(s.smokeBatch, 15);
    for (int p = 0; p < 3; ++p) {
        eng::Ref<eng::Sprite> puff = eng::Sprite::createWithTexture(
            s.smokeBatch->getTexture(), s.sheetRects[shop::kRectSmoke1]);
        puff->setPosition(shop::kStandingX[p], shop::kSmokeY);
        s.smokeBatch->addChild(puff.get(), 20);
        s.smokeSprites[p] = puff.get();
    }

    // Added after the background at the same z, so the customers stand in front of it and behind
    // the counter.
    eng::Ref<eng::SpriteBatch> characters = eng::SpriteBatch::create("Characters.png");
    s.characterBatch = characters.get();
    s.addChild(s.characterBatch, 1);
    for (int p = 0; p < 3; ++p) {
        eng::Ref<CustomerPlace> customer = CustomerPlace::create(
            scene, p, s.characterBatch->getTexture(),
            s.sheetRects[GameplayScene::characterRect(kPlaceholderLook, kFrameServed)]);
        customer->setPosition(shop::customerStartPoint(p));
        s.characterBatch->addChild(customer.get(), 0);
        // Both arrays point to the same object, once as a customer and once as a plain sprite.
        s.places[p] = customer.get();
        s.customerSprites[p] = customer.get();
    }

    // The bubbles at z 3 lie between the characters at 1 and the bubble items at 5; the smoke at
    // 15 is above them all.
    for (int p = 0; p < 3; ++p) {
        eng::Ref<eng::Sprite> bubble = eng::Sprite::create("zu_bubble.png");
        bubble->setScaleY(0.75f);
        bubble->setPosition(shop::kBubbleX[p], shop::kBubbleY);
        s.addChild(bubble.get(), 3);
        s.bubbles[p] = bubble.get();
    }

    eng::Ref<eng::SpriteBatch> bubbleItems = eng::SpriteBatch::create("Coffee.png");
    s.bubbleBatch = bubbleItems.get();
    s.addChild(s.bubbleBatch, 5);
    const auto item = [&](int rect, float scale, float x, float y, int z) {
        eng::Ref<eng::Sprite> picture =
            eng::Sprite::createWithTexture(s.bubbleBatch->getTexture(), s.sheetRects[rect]);
        picture->setScale(scale);
        picture->setPosition(x, y);
        s.bubbleBatch->addChild(picture.get(), z);
        return picture.get();
    };
    // A small copy of the counter's pictures: the cup at 40 covers drink and milk at 0, and cream
    // and syrup at 45 lie over the cup.
    for (int p = 0; p < 3; ++p) {
        const float x = shop::kBubbleItemX[p];
        s.bubbleCup[p] = item(shop::kRectCup, 0.4f, x, shop::kBubbleItemY, 40);
        s.bubbleDrink[p] = item(shop::kRectCoffeeOneShot, 0.4f, x, shop::kBubbleItemY, 0);
        s.bubbleMilk[p] = item(shop::kRectMilk, 0.4f, x, shop::kBubbleItemY, 0);
        s.bubbleCream[p] = item(shop::kRectCream, 0.4f, x, shop::kBubbleTopY, 45);
        s.bubbleSyrup[p] = item(shop::kRectChocolate, 0.4f, x, shop::kBubbleTopY, 45);
        s.bubblePastry[p] =
            item(shop::kRectDonut, 0.35f, x + shop::kBubblePastryDX, shop::kBubblePastryY, 0);
    }
}

eng::Rect CustomerPlace::frame(int look, int frame) const {
    return shop_->sheetRects[GameplayScene::characterRect(look, frame)];
}

// Does nothing while the place is taken. The place counts as taken from here until freePlace(),
// which includes both walks, but as waiting only from placeOrder() to leave().
void CustomerPlace::arrive() {
    const int p = place_;
    GameEngine* engine = controller();
    if (engine->placeTaken[p] != 0) return;

    GameplayScene& scene = *shop_;
    scene.customersOnScreen += 1;
    scene.patienceStage[p] = 1;

    // The draw is given the looks at the other two places: for place 1 these are places 2 and 0.
    const shop::CustomerDraw drawn = shop::drawCustomer(
        currentLevel, isHard, scene.looks[(p + 1) % 3], scene.looks[(p + 2) % 3]);
    scene.looks[p] = drawn.look;
    const int* order = drawn.order;
    for (int slot = 0; slot < kSlotCount; ++slot) engine->placeOrders[p][slot] = order[slot];

    setTextureRect(frame(scene.looks[p], kFrameWaiting));
    setFlipX(drawn.fromLeft);  // from the left it walks in facing right
    setVisible(true);
    setPosition(drawn.fromLeft ? shop::kLeftEdgeX : shop::kRightEdgeX, shop::kStandingY);

    // The bubble shows the order; a slot left empty keeps its last picture, hidden.
    const auto picture = [&](int code) {
        return scene.sheetRects[shop::counterItem(code)->picture];
    };
    scene.bubbleCup[p]->setTextureRect(picture(kCodeCup));
    const int drink = order[kSlotDrink];
    // Unlike the other slots, the drink is not tested for kCodeNone, so a drawn order must hold a
    // drink that counterItem() knows.
    scene.bubbleDrink[p]->setTextureRect(picture(drink));
    scene.bubbleDrink[p]->setPosition(
        shop::kBubbleItemX[p], shop::isCoffee(drink) ? shop::kBubbleCoffeeY : shop::kBubbleItemY);
    scene.drinkIsTea[p] = !shop::isCoffee(drink);
    // Only ever set to true here; leave() resets it, or the next customer would show a pastry that
    // was not ordered.
    if (order[kSlotPastry] != kCodeNone) {
        scene.hasPastry[p] = true;
        scene.bubblePastry[p]->setTextureRect(picture(order[kSlotPastry]));
    }
    if (order[kSlotMilk] != kCodeNone) scene.bubbleMilk[p]->setTextureRect(picture(kCodeMilk));
    if (order[kSlotSyrup] != kCodeNone)
        scene.bubbleSyrup[p]->setTextureRect(picture(order[kSlotSyrup]));

    engine->placeTaken[p] = 1;

    // movementSpeed is the duration of the walk, so a larger value makes a slower customer. The
    // order is placed only once the move has finished.
    runAction(eng::Sequence::create(
        {eng::MoveTo::create(GameEngine::usableInterval(movementSpeed), shop::standingPoint(p)),
         eng::CallFunc::create(this, &CustomerPlace::placeOrder)}));
}

// Ends the walk in: turns the customer back to its unmirrored side, shows the ordered items and
// starts the first patience interval with the place worth its full 10.
void CustomerPlace::placeOrder(eng::Node*) {
    const int p = place_;
    GameplayScene& scene = *shop_;
    const int* order = controller()->placeOrders[p];
    scene.placeValue[p] = 10;
    scene.waiting[p] = true;
    setFlipX(false);
    play("order.mp3");
    scene.bubbles[p]->setVisible(true);
    scene.bubbleCup[p]->setVisible(true);
    scene.bubbleDrink[p]->setVisible(true);
    if (scene.hasPastry[p]) scene.bubblePastry[p]->setVisible(true);
    if (order[kSlotMilk] > 0) scene.bubbleMilk[p]->setVisible(true);
    if (order[kSlotCream] > 0) scene.bubbleCream[p]->setVisible(true);
    if (order[kSlotSyrup] > 0) scene.bubbleSyrup[p]->setVisible(true);
    schedule(&CustomerPlace::hideOrder, GameEngine::usableInterval(patience));
}

// Takes one step down in patience; despite the name, the bubble stays as it is. Stages go up by
// one in showOrder(), and only odd ones from 3 change anything. Stage n is handled n waits of
// patience and n - 1 waits of half of it after the order. If usableInterval() leaves a patience of
// 2 unchanged, the value drops to 7 after 8, to 5 after 14 and to 3 after 20, and the customer
// leaves after 26.
void CustomerPlace::hideOrder(float) {
    const int p = place_;
    GameplayScene& scene = *shop_;
    unschedule(&CustomerPlace::hideOrder);
    switch (scene.patienceStage[p]) {
        case 3:
            scene.placeValue[p] = 7;
            // The value has dropped, but the frame is the one arrive() set, so the first loss does
            // not show on the customer.
            setTextureRect(frame(scene.looks[p], kFrameWaiting));
            break;
        case 5:
            scene.placeValue[p] = 5;
            setTextureRect(frame(scene.looks[p], kFrameImpatient));
            break;
        case 7:
            scene.placeValue[p] = 3;
            setTextureRect(frame(scene.looks[p], kFrameAngry));
            break;
        case 9:
            scene.placeValue[p] = 0;
            leave(false);
            // Returning here keeps showOrder() from being scheduled again after leave() has
            // cancelled both timers.
            return;
        default:
            break;
    }
    schedule(&CustomerPlace::showOrder, GameEngine::usableInterval(patience / 2));
}

// The other half of the patience cycle: it only raises the stage and hands back to hideOrder().
// Each timer removes itself before scheduling the other, so one at most is pending.
void CustomerPlace::showOrder(float) {
    unschedule(&CustomerPlace::showOrder);
    shop_->patienceStage[place_] += 1;
    schedule(&CustomerPlace::hideOrder, GameEngine::usableInterval(patience));
}

// Ends the wait, served or not. Both timers are cancelled because either may be pending when a
// served customer goes; a late one would change the frame or call leave() again during the walk
// out. The order codes and the taken flag stay until freePlace().
void CustomerPlace::leave(bool served) {
    const int p = place_;
    GameplayScene& scene = *shop_;
    unschedule(&CustomerPlace::hideOrder);
    unschedule(&CustomerPlace::showOrder);
    for (eng::Sprite* s :
         {scene.smokeSprites[p], scene.bubbles[p], scene.bubbleCup[p], scene.bubbleDrink[p],
          scene.bubbleMilk[p], scene.bubbleCream[p], scene.bubbleSyrup[p], scene.bubblePastry[p]})
        s->setVisible(false);
    scene.hasPastry[p] = false;
    scene.waiting[p] = false;

    // Side 1 is the left exit and side 2 the right one.
    const int side = shop::draw1To(2);
    const float walk = GameEngine::usableInterval(movementSpeed);
    if (served) {
        // Leaving to the right, the customer is mirrored to face the way it skips.
        setFlipX(side == 2);
        // Each leg lasts the walk time over the divisor, so the whole exit depends on the number
        // of points too: with a walk of 3, a divisor of 2 and four points, each leg takes 1.5 and
        // the exit 6.
        const std::vector<eng::Point> points = shop::servedExitPoints(p, side);
        walkOut(points.data(), static_cast<int>(points.size()),
                walk / shop::servedExitDivisor(p, side));
        return;
    }
    eng::Point to{shop::kLeftEdgeX, shop::kStandingY};
    float time = walk;
    if (side == 1) {
        setFlipX(false);
    } else {
        setFlipX(true);
        to = {shop::kRightEdgeX, shop::kStandingY};
        // Going right from place 1 takes a quarter of the usual time: 0.5 for a walk of 2.
        if (p == 1) time = walk / 4;
    }
    walkOut(&to, 1, time);
}

// Chains one move per point, each lasting stepTime, and then freePlace(). That call must stay
// last, since it hides the customer and lets arrive() reuse the sprite.
void CustomerPlace::walkOut(const eng::Point* points, int count, float stepTime) {
    std::vector<eng::Ref<eng::Action>> steps;
    for (int i = 0; i < count; ++i) steps.push_back(eng::MoveTo::create(stepTime, points[i]));
    steps.push_back(eng::CallFunc::create(this, &CustomerPlace::freePlace));
    runAction(eng::makeRef<eng::Sequence>(std::move(steps)).get());
}

// Undoes what arrive() claimed: the count of customers, the order codes and the place itself.
void CustomerPlace::freePlace() {
    GameEngine* engine = controller();
    shop_->customersOnScreen -= 1;
    for (int& code : engine->placeOrders[place_]) code = 0;
    engine->placeTaken[place_] = 0;
    setVisible(false);
}

void CustomerPlace::thank() {
    const int look = shop_->looks[place_];
    // A look outside 1 to 10 has no sound, but its served frame is still set.
    if (look >= 1 && look <= 10) play(kThanksSounds[look - 1]);
    setTextureRect(frame(look, kFrameServed));
}

void CustomerPlace::playSmoke() {
    const int p = place_;
    GameplayScene& scene = *shop_;
    // Without this test, a second call would run another endless animation on the same sprite.
    if (scene.smokePlaying[p]) return;
    eng::Texture* sheet = scene.smokeBatch->getTexture();
    // All places share these two fields, so they hold just the smoke started last. Two frames of
    // 0.1 s make a loop of 0.2 s.
    scene.smokeAnimation = eng::Animation::create();
    scene.smokeAnimation->addSpriteFrame(sheet, scene.sheetRects[shop::kRectSmoke1]);
    scene.smokeAnimation->addSpriteFrame(sheet, scene.sheetRects[shop::kRectSmoke2]);
    scene.smokeAnimation->setDelayPerUnit(0.1f);
    scene.smokeAnimation->setRestoreOriginalFrame(true);
    scene.smokeAction =
        eng::RepeatForever::create(eng::Animate::create(scene.smokeAnimation.get()).get());
    scene.smokeSprites[p]->setVisible(true);
    scene.smokeSprites[p]->runAction(scene.smokeAction.get());
    scene.smokePlaying[p] = true;
}

// Clears the flag so that playSmoke() can start again. The actions have to be stopped as well,
// because the animation repeats forever and hiding the sprite does not end it.
void CustomerPlace::hideSmoke(float) {
    const int p = place_;
    GameplayScene& scene = *shop_;
    unschedule(&CustomerPlace::hideSmoke);
    scene.smokePlaying[p] = false;
    scene.smokeSprites[p]->setVisible(false);
    scene.smokeSprites[p]->stopAllActions();
}
