/*
 * Places the girl and her basket from a table indexed by position minus one, plays the catch and
 * works out the catch rectangle. A change of pose goes through the field: moveTo calls its
 * playStandAnim or playSitAnim, which call stand or sit here, and these take their frame from the
 * field. setGirl and setCatchSprite must come before moveTo and playCatch, which use those sprites
 * directly.
 */
#include "minigame/EGCatcher.h"

#include "minigame/EGGameplayScene.h"

namespace {

constexpr float kFramePeriod = 0.1f;

// Where the girl and her basket go for each position, and where the catch shows.
struct CatcherPlace {
    bool flipped;
    eng::Point basket;
    eng::Point girl;
    bool standing;
    eng::Point catchShown;
};
// Rows follow the position numbering. The catch shows 40 above the basket's centre: 181 + 40 = 221
// in the top rows, 58 + 40 = 98 in the bottom ones.
constexpr CatcherPlace kCatcherPlaces[4] = {
    {false, {178, 181}, {240, 200}, true, {178, 221}},
    {true, {303, 181}, {240, 200}, true, {303, 221}},
    {false, {178, 58}, {240, 100}, false, {178, 98}},
    {true, {303, 58}, {240, 100}, false, {303, 98}},
};

}  // namespace

eng::Ref<EGCatcher> EGCatcher::create(EGGameplayScene* field, eng::Texture* sheet,
                                      eng::Rect frame) {
    eng::Ref<EGCatcher> basket = eng::makeRef<EGCatcher>();
    if (!basket->init()) return nullptr;
    basket->field_ = field;
    basket->texture_ = sheet;
    basket->setTextureRect(frame);
    return basket;
}

eng::Point EGCatcher::startOfGirl() {
    return kCatcherPlaces[0].girl;
}

eng::Point EGCatcher::startOfBasket() {
    return kCatcherPlaces[0].basket;
}

void EGCatcher::moveTo(int position) {
    const CatcherPlace& place = kCatcherPlaces[position - 1];
    setFlipX(place.flipped);
    girl_->setFlipX(place.flipped);
    setPosition(place.basket);
    girl_->setPosition(place.girl);
    if (place.standing)
        field_->playStandAnim();
    else
        field_->playSitAnim();
}

void EGCatcher::stand() {
    girl_->setTextureRect(field_->standFrame);
}

void EGCatcher::sit() {
    girl_->setTextureRect(field_->sitFrame);
}

void EGCatcher::playCatch() {
    EGGameplayScene& field = *field_;
    catch_->setPosition(kCatcherPlaces[field.catcherPosition - 1].catchShown);
    catch_->setVisible(true);
    field.catchAnimation = eng::Animation::create();
    // The animation restores the frame it started from, so this sets which frame is left at its
    // end.
    catch_->setTextureRect(field.catchFrames[0]);
    for (const eng::Rect& frame : field.catchFrames)
        field.catchAnimation->addSpriteFrame(texture_.get(), frame);
    field.catchAnimation->setDelayPerUnit(kFramePeriod);
    field.catchAnimation->setRestoreOriginalFrame(true);
    // A newer catch does not stop an older sequence, whose end then hides the sprite early.
    auto play = eng::Sequence::create({eng::Animate::create(field.catchAnimation.get()),
                                       eng::CallFunc::create(this, &EGCatcher::hideCatch)});
    catch_->runAction(play.get());
}

void EGCatcher::hideCatch() {
    catch_->setVisible(false);
}

eng::Rect EGCatcher::catchArea() const {
    const eng::Point at = getPosition();
    const eng::Size size = getContentSize();
    // A 121 by 46 basket at (178, 181) gives x from 117.5 to 178 and y from 158 to 181.
    return {at.x - size.width / 2, at.y - size.height / 2, size.width / 2, size.height / 2};
}
