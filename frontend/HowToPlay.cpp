/*
 * Shows the instructions as three pictures stacked in one layer, with one visible at a time. All
 * three are created in init, and the arrows just switch visibility. currentPage, the pictures and
 * the arrows have to change together, which nextPage and previousPage see to. Leaving pops this
 * scene to uncover the menu below.
 */
#include "frontend/HowToPlay.h"

#include "common/Chalkboard.h"
#include "common/Navigation.h"
#include "engine/TextureCache.h"

namespace {

// The arrows are drawn at twice their size: a menu scaled by s shows its item centred at the menu
// position + (1 - s) * (240, 160), so for s = 2 the menu goes to centre + (240, 160).
constexpr float kArrowScale = 2;
// Example: for the next arrow's centre (450, 160) the factor 1 - 2 is -1, so the menu goes to (450
// + 240, 160 + 160) = (690, 320).
eng::Point menuPositionForCentre(eng::Point centre) {
    return {centre.x - (1 - kArrowScale) * 240, centre.y - (1 - kArrowScale) * 160};
}

// The returned pointer does not own the page: the layer holds it as a child, and it is good for as
// long as the page stays there.
eng::Sprite* addPage(eng::Node* layer, const char* file, float scale, bool shown) {
    eng::Ref<eng::Sprite> page = eng::Sprite::create(file);
    page->setScale(scale);
    page->setAnchorPoint({0, 0});
    page->setPosition(0, 0);
    page->setVisible(shown);
    layer->addChild(page.get(), 0);
    return page.get();
}

}  // namespace

bool HowToPlay::init() {
    if (!eng::Layer::init()) return false;
    currentPage = 1;
    orderPage = addPage(this, "zu_howto_order.png", 1, true);
    servePage = addPage(this, "zu_howto_serve.png", 1, false);
    trashPage = addPage(this, "ob_howto_trash.png", 1.36f, false);

    auto next = eng::MenuItemImage::create("ob_howto_next.png", "ob_howto_next.png", this,
                                           &HowToPlay::nextPage);
    eng::Ref<eng::Menu> nextArrow = eng::Menu::create({next.get()});
    nextArrow->setScale(kArrowScale);
    nextArrow->setPosition(menuPositionForCentre({450, 160}));
    addChild(nextArrow.get(), 0);
    nextMenu = nextArrow.get();

    // The previous arrow is the next arrow's picture turned round.
    eng::Ref<eng::Sprite> normal = eng::Sprite::create("ob_howto_next.png");
    normal->setFlipX(true);
    eng::Ref<eng::Sprite> selected = eng::Sprite::create("ob_howto_next.png");
    selected->setFlipX(true);
    auto previous =
        eng::MenuItemSprite::create(normal.get(), selected.get(), this, &HowToPlay::previousPage);
    eng::Ref<eng::Menu> previousArrow = eng::Menu::create({previous.get()});
    previousArrow->setScale(kArrowScale);
    previousArrow->setPosition(menuPositionForCentre({35, 160}));
    // Page 1 has nothing before it; nextPage brings this arrow out on page 2.
    previousArrow->setVisible(false);
    addChild(previousArrow.get(), 0);
    previousMenu = previousArrow.get();

    common::addBackButton(this, this, &HowToPlay::goBackToAbout);
    return true;
}

void HowToPlay::nextPage(eng::MenuItem*) {
    if (currentPage == kPageCount) return;
    ++currentPage;
    // Only what differs from the neighbouring page is switched, which works because pages change
    // one step at a time. From 2 to 3 the previous arrow is not touched, as the step from 1 to 2
    // already showed it. A jump between pages would need every picture and arrow set.
    if (currentPage == 2) {
        previousMenu->setVisible(true);
        orderPage->setVisible(false);
        servePage->setVisible(true);
    } else if (currentPage == 3) {
        nextMenu->setVisible(false);
        servePage->setVisible(false);
        trashPage->setVisible(true);
    }
}

void HowToPlay::previousPage(eng::MenuItem*) {
    if (currentPage == 1) return;
    --currentPage;
    // The same steps undone: arriving at 2 from 3 brings the next arrow back, and arriving at 1
    // hides the previous one.
    if (currentPage == 2) {
        nextMenu->setVisible(true);
        servePage->setVisible(true);
        trashPage->setVisible(false);
    } else if (currentPage == 1) {
        previousMenu->setVisible(false);
        orderPage->setVisible(true);
        servePage->setVisible(false);
    }
}

void HowToPlay::goBackToAbout(eng::MenuItem*) {
    nav::pop();
}

void HowToPlay::onExit() {
    eng::TextureCache::get().purge();
    eng::Layer::onExit();
}

bool HowToPlay::onBack() {
    goBackToAbout(nullptr);
    return true;
}
