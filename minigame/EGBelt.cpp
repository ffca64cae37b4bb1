/*
 * Moves a sprite along one of four fixed belts and shows a splat for a while. The ride is a single
 * action sequence that ends by calling the field's removeEgg. A splat is ended by a timer, which
 * also tells the field that this belt's pause is over.
 */
#include "minigame/EGBelt.h"

#include "minigame/EGGameplayScene.h"

namespace {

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

constexpr float kSplatSeconds = 2.0f;

}  // namespace

eng::Ref<EGBelt> EGBelt::create(EGGameplayScene* field, int number, eng::Texture* sheet,
                                eng::Rect frame) {
    eng::Ref<EGBelt> belt = eng::makeRef<EGBelt>();
    if (!belt->init()) return nullptr;
    belt->field_ = field;
    belt->number_ = number;
    belt->texture_ = sheet;
    belt->setTextureRect(frame);
    return belt;
}

void EGBelt::send(eng::Sprite* egg) {
    // Belts are numbered 1 to 4. Belt 1 starts at (0, 340), and its ride takes 2 + 0.75 + 0.5 + 1
    // = 4.25 seconds.
    const BeltPath& path = kBeltPaths[number_ - 1];
    egg->setPosition(path.start);
    auto ride = eng::Sequence::create({eng::MoveTo::create(kSlideSeconds, path.beltEnd),
                                       eng::RotateTo::create(kTipSeconds, path.tipAngle),
                                       eng::DelayTime::create(kRestSeconds),
                                       eng::MoveTo::create(kDropSeconds, path.drop),
                                       eng::CallFunc::create(field_, &EGGameplayScene::removeEgg)});
    egg->runAction(ride.get());
}

void EGBelt::showSplat(int flavour) {
    // Flavours count from 1, the frames from 0.
    splat_->setTextureRect(field_->splatFrames[flavour - 1]);
    splat_->setVisible(true);
    // Rescheduling a pending pause on the same belt starts its two seconds afresh.
    unschedule(&EGBelt::hideSplat);
    schedule(&EGBelt::hideSplat, kSplatSeconds);
}

void EGBelt::hideSplat(float) {
    // The schedule would repeat every two seconds; removing it makes it fire once.
    unschedule(&EGBelt::hideSplat);
    field_->endMissPause(number_);
    splat_->setVisible(false);
}
