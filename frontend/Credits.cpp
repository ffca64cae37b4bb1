/*
 * Lays out the credits as a heading and a text block on the chalkboard, with a back button. The
 * button and onBack share goBackToAbout, which replaces this scene with a new about menu instead
 * of popping to one.
 */
#include "frontend/Credits.h"

#include "common/Chalkboard.h"
#include "common/Navigation.h"
#include "engine/Label.h"

bool Credits::init() {
    if (!eng::Layer::init()) return false;
    common::addChalkboard(this);

    eng::Ref<eng::LabelTTF> heading = eng::LabelTTF::create(kHeading, "Marker Felt", 32);
    heading->setPosition(240, 270);
    addChild(heading.get(), 0);

    eng::Ref<eng::LabelTTF> text = eng::LabelTTF::create(
        kText, "Marker Felt", 18, eng::Size(420, 170), eng::TextAlign::Center);
    text->setPosition(240, 150);
    addChild(text.get(), 0);

    common::addBackButton(this, this, &Credits::goBackToAbout);
    return true;
}

void Credits::goBackToAbout(eng::MenuItem*) {
    nav::replace(nav::ScreenId::About);
}

bool Credits::onBack() {
    // The sender is not read, so null will do.
    goBackToAbout(nullptr);
    return true;
}
