#include "frontend/Privacy.h"

#include <algorithm>

#include "common/Chalkboard.h"
#include "common/Navigation.h"
#include "engine/FileLocator.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

namespace {

// A page holds about a thousand characters; a file many times that size is not a page, and only
// its start is kept (cut where a character begins).
constexpr size_t kMostPageBytes = 16 * 1024;

// The page files are single paragraphs; a trailing line break from the editor is not part of the
// text the label wraps.
std::string loadPage(int page) {
    std::string name = "privacy_page" + std::to_string(page) + ".txt";
    std::string text = eng::FileLocator::get().readText(name).value_or("");
    if (text.size() > kMostPageBytes) {
        size_t cut = kMostPageBytes;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        text.resize(cut);
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// The arrows' centres and the text's: the text box keeps to the room between the arrows.
constexpr float kNextArrowX = 450;
constexpr float kPreviousArrowX = 30;
constexpr float kTextX = 240;
constexpr float kTextBoxHeight = 253;

}  // namespace

bool Privacy::init() {
    if (!eng::Layer::init()) return false;
    currentPage = 1;
    common::addChalkboard(this);

    auto next = eng::MenuItemImage::create("ob_howto_next.png", "ob_howto_next.png", this,
                                           &Privacy::nextPage);
    eng::Ref<eng::Menu> nextArrow = eng::Menu::create({next.get()});
    nextArrow->setPosition(kNextArrowX, 160);
    addChild(nextArrow.get(), 0);
    nextMenu = nextArrow.get();

    eng::Ref<eng::LabelTTF> heading = eng::LabelTTF::create("Privacy Policy", "Marker Felt", 25);
    heading->setPosition(240, 295);
    addChild(heading.get(), 0);
    headingLabel = heading.get();

    for (int page = 1; page <= kPageCount; ++page) pageTexts[page - 1] = loadPage(page);

    // Centred on the screen and as wide as the room between the arrows, so no word runs under
    // one of them.
    const float arrowHalf = next->getContentSize().width / 2;
    const float room =
        2 * std::min(kNextArrowX - arrowHalf - kTextX, kTextX - (kPreviousArrowX + arrowHalf));
    eng::Ref<eng::LabelTTF> text = eng::LabelTTF::create(
        pageTexts[0], "Marker Felt", 14, eng::Size(std::max(room, 0.0f), kTextBoxHeight),
        eng::TextAlign::Center);
    text->setPosition(kTextX, 155);
    addChild(text.get(), 0);
    pageLabel = text.get();

    eng::Ref<eng::Sprite> normal = eng::Sprite::create("ob_howto_next.png");
    normal->setFlipX(true);
    eng::Ref<eng::Sprite> selected = eng::Sprite::create("ob_howto_next.png");
    selected->setFlipX(true);
    auto previous =
        eng::MenuItemSprite::create(normal.get(), selected.get(), this, &Privacy::previousPage);
    eng::Ref<eng::Menu> previousArrow = eng::Menu::create({previous.get()});
    previousArrow->setPosition(kPreviousArrowX, 160);
    previousArrow->setVisible(false);
    addChild(previousArrow.get(), 0);
    previousMenu = previousArrow.get();

    common::addBackButton(this, this, &Privacy::goBackToAbout);
    return true;
}

void Privacy::showCurrentPage() {
    pageLabel->setString(pageTexts[currentPage - 1]);
}

void Privacy::nextPage(eng::MenuItem*) {
    if (currentPage == kPageCount) return;
    ++currentPage;
    showCurrentPage();
    if (currentPage == 2) previousMenu->setVisible(true);
    if (currentPage == kPageCount) nextMenu->setVisible(false);
}

void Privacy::previousPage(eng::MenuItem*) {
    if (currentPage == 1) return;
    --currentPage;
    showCurrentPage();
    if (currentPage == kPageCount - 1) nextMenu->setVisible(true);
    if (currentPage == 1) previousMenu->setVisible(false);
}

void Privacy::goBackToAbout(eng::MenuItem*) {
    nav::pop();
}

void Privacy::onExit() {
    eng::TextureCache::get().purge();
    eng::Layer::onExit();
}

bool Privacy::onBack() {
    goBackToAbout(nullptr);
    return true;
}
