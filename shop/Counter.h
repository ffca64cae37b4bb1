// The order being assembled on the counter: its six pictures, one per slot (cup, drink, milk,
// cream, syrup, pastry) in the counter's batch, and the item codes, which live in the controller's
// assembledOrder. It puts items on the counter as the order rules allow, follows a drag with the
// whole order and brings it back to its spots.
#pragma once

#include "engine/Geometry.h"
#include "engine/Sprite.h"
#include "shop/OrderRules.h"

class Counter {
  public:
    // Cuts the pictures from the batch's sheet (`sheetRects` are the shop's rectangles, which must
    // outlive the counter) and adds them to the batch at their spots.
    void build(eng::SpriteBatch* batch, const eng::Rect* sheetRects);

    // The picture of a slot (shop::kSlotCup ... shop::kSlotPastry); nothing before build.
    eng::Sprite* sprite(int slot) const { return sprites_[slot]; }

    // Puts the item on the counter with its sound and writes its code, unless the order rules
    // refuse it; true when it went on.
    bool add(int code);
    // Hides every picture and empties the order.
    void clear();
    // Moves the whole order with the cup to `cup` (a drag), or back to its spots.
    void moveTo(eng::Point cup);
    void returnToStart();

  private:
    bool coffeeInCup() const;

    eng::Sprite* sprites_[shop::kSlotCount] = {};
    const eng::Rect* sheetRects_ = nullptr;
};
