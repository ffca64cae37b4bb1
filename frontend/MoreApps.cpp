#include "frontend/MoreApps.h"

#include <sstream>

#include "bridge/BrowserLauncher.h"
#include "common/Chalkboard.h"
#include "common/Navigation.h"
#include "common/SharedFlags.h"
#include "engine/Label.h"
#include "engine/Platform.h"
#include "engine/TextureCache.h"

namespace {

struct CaptionPlace {
    eng::Point position;
    float size;
};
// Under each icon; the bottom-left caption is smaller so that its longer name fits.
constexpr CaptionPlace kCaptions[MoreApps::kEntryCount] = {
    {{85, 170}, 18}, {{240, 170}, 18}, {{395, 170}, 18}, {{140, 75}, 14}, {{330, 75}, 18},
};

std::string field(std::istringstream& line) {
    std::string value;
    std::getline(line, value, '\t');
    if (!value.empty() && value.back() == '\r') value.pop_back();
    return value;
}

}  // namespace

std::array<MoreApps::Entry, MoreApps::kEntryCount> MoreApps::loadEntries() {
    std::array<Entry, kEntryCount> entries;
    std::istringstream file(eng::FileLocator::get().readText("moregames.tsv").value_or(""));
    std::string text;
    for (Entry& entry : entries) {
        if (!std::getline(file, text)) break;
        std::istringstream line(text);
        entry.caption = field(line);
        entry.icon = field(line);
        entry.packageId = field(line);
    }
    return entries;
}

bool MoreApps::init() {
    if (!eng::Layer::init()) return false;
    comingFromGameOver = false;
    entries_ = loadEntries();
    common::addChalkboard(this);

    eng::Ref<eng::LabelTTF> heading = eng::LabelTTF::create("More Games", "Marker Felt", 32);
    heading->setPosition(240, 270);
    addChild(heading.get(), 0);

    using Handler = void (MoreApps::*)(eng::MenuItem*);
    const Handler handlers[kEntryCount] = {&MoreApps::buyEntry1, &MoreApps::buyEntry2,
                                           &MoreApps::buyEntry3, &MoreApps::buyEntry4,
                                           &MoreApps::buyEntry5};
    eng::Ref<eng::MenuItemImage> icons[kEntryCount];
    for (int i = 0; i < kEntryCount; ++i)
        icons[i] =
            eng::MenuItemImage::create(entries_[i].icon, entries_[i].icon, this, handlers[i]);

    eng::Ref<eng::Menu> top = eng::Menu::create({icons[0].get(), icons[1].get(), icons[2].get()});
    top->alignItemsHorizontallyWithPadding(90);
    top->setPosition(240, 210);
    addChild(top.get(), 0);

    eng::Ref<eng::Menu> bottom = eng::Menu::create({icons[3].get(), icons[4].get()});
    bottom->alignItemsHorizontallyWithPadding(120);
    bottom->setPosition(240, 115);
    addChild(bottom.get(), 0);

    for (int i = 0; i < kEntryCount; ++i) {
        eng::Ref<eng::LabelTTF> caption =
            eng::LabelTTF::create(entries_[i].caption, "Marker Felt", kCaptions[i].size);
        caption->setPosition(kCaptions[i].position);
        addChild(caption.get(), 0);
    }

    common::addBackButton(this, this, &MoreApps::goBackToMain);
    return true;
}

void MoreApps::openStorePage(int entry) {
    // The list stays: the store opens outside the game.
    std::string url = std::string(kStorePrefix) + entries_[entry - 1].packageId;
    BrowserLauncher::launchUrl(url.c_str());
}

void MoreApps::buyEntry1(eng::MenuItem*) {
    openStorePage(1);
}
void MoreApps::buyEntry2(eng::MenuItem*) {
    openStorePage(2);
}
void MoreApps::buyEntry3(eng::MenuItem*) {
    openStorePage(3);
}
void MoreApps::buyEntry4(eng::MenuItem*) {
    openStorePage(4);
}
void MoreApps::buyEntry5(eng::MenuItem*) {
    openStorePage(5);
}

void MoreApps::goBackToMain(eng::MenuItem*) {
    nav::replace(nav::ScreenId::MainMenu);
}

void MoreApps::onExit() {
    eng::TextureCache::get().purge();
    eng::Layer::onExit();
}
