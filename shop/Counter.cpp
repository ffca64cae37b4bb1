/*
 * Keeps the pictures on the counter in step with the item codes of the order being assembled.
 * build() makes one sprite per slot and has to run before add(), moveTo() and returnToStart(),
 * which use the sprites without a null test. The codes sit in the controller's array, so add() and
 * clear() change picture and code together, while the two moving methods only read the drink code,
 * because coffee sits at a different position from other drinks.
 */
#include "shop/Counter.h"

#include "campaign/GameEngine.h"
#include "engine/Audio.h"
#include "shop/ShopLayout.h"

namespace {

int* assembled() {
    return GameEngine::sharedEngine()->assembledOrder;
}

}  // namespace

void Counter::build(eng::SpriteBatch* batch, const eng::Rect* sheetRects) {
    sheetRects_ = sheetRects;
    const auto item = [&](int rect, eng::Point at, int z) {
        eng::Ref<eng::Sprite> s =
            eng::Sprite::createWithTexture(batch->getTexture(), sheetRects[rect]);
        s->setPosition(at);
        batch->addChild(s.get(), z);
        return s.get();
    };
    // The z values stack the order: drink and milk at 40 lie behind the cup at 45, cream and syrup
    // at 50 in front of it.
    sprites_[shop::kSlotCup] = item(shop::kRectCup, shop::kCupSpot, 45);
    sprites_[shop::kSlotDrink] = item(shop::kRectCoffeeOneShot, shop::kCupSpot, 40);
    sprites_[shop::kSlotMilk] = item(shop::kRectMilk, shop::kCupSpot, 40);
    sprites_[shop::kSlotCream] = item(shop::kRectCream, shop::kTopSpot, 50);
    sprites_[shop::kSlotSyrup] = item(shop::kRectCaramel, shop::kTopSpot, 50);
    sprites_[shop::kSlotPastry] = item(shop::kRectDonut, shop::kPastrySpot, 0);
}

bool Counter::add(int code) {
    int* order = assembled();
    if (!shop::counterTakes(order, code)) return false;
    // Dereferenced without a test, so each code that counterTakes() accepts needs an entry in
    // counterItem().
    const shop::CounterItem& item = *shop::counterItem(code);
    eng::Audio::get().playEffect(item.sound);
    eng::Sprite* picture = sprites_[item.slot];
    picture->setTextureRect(sheetRects_[item.picture]);
    picture->setVisible(true);
    picture->setPosition(item.spot);
    order[item.slot] = code;
    return true;
}

void Counter::clear() {
    // The null test lets clear() run before build().
    for (eng::Sprite* s : sprites_)
        if (s) s->setVisible(false);
    int* order = assembled();
    for (int slot = 0; slot < shop::kSlotCount; ++slot) order[slot] = shop::kCodeNone;
}

bool Counter::coffeeInCup() const {
    return shop::isCoffee(assembled()[shop::kSlotDrink]);
}

void Counter::moveTo(eng::Point p) {
    sprites_[shop::kSlotCup]->setPosition(p);
    sprites_[shop::kSlotDrink]->setPosition(coffeeInCup() ? p + shop::kCoffeeOffset : p);
    sprites_[shop::kSlotMilk]->setPosition(p);
    sprites_[shop::kSlotCream]->setPosition(p + shop::kTopOffset);
    sprites_[shop::kSlotSyrup]->setPosition(p + shop::kTopOffset);
    sprites_[shop::kSlotPastry]->setPosition(p + shop::kPastryOffset);
}

void Counter::returnToStart() {
    sprites_[shop::kSlotDrink]->setPosition(coffeeInCup() ? shop::kCoffeeSpot : shop::kCupSpot);
    sprites_[shop::kSlotCup]->setPosition(shop::kCupSpot);
    sprites_[shop::kSlotMilk]->setPosition(shop::kCupSpot);
    sprites_[shop::kSlotSyrup]->setPosition(shop::kTopSpot);
    sprites_[shop::kSlotCream]->setPosition(shop::kTopSpot);
    sprites_[shop::kSlotPastry]->setPosition(shop::kPastrySpot);
}
