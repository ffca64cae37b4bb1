/*
 * Reads the list of games from a text file, checks it and shows it as two rows of icons with
 * captions. Data runs from loadEntries through parseEntries into entries_, and a tap runs from a
 * buyEntry method to openStorePage, which builds the link from the package id. Icons, captions and
 * handlers are matched by index alone, so a bad line leaves an empty entry in its place instead of
 * moving the later ones up.
 */
#include "frontend/MoreApps.h"

#include <sstream>

#include "bridge/BrowserLauncher.h"
#include "common/Chalkboard.h"
#include "common/Navigation.h"
#include "common/SharedFlags.h"
#include "engine/FileLocator.h"
#include "engine/Label.h"
#include "engine/TextureCache.h"
#include "engine/Utf8.h"

namespace {

struct CaptionPlace {
    eng::Point position;
    float size;
};
// Under each icon; the bottom-left caption is smaller so that its longer name fits.
constexpr CaptionPlace kCaptions[MoreApps::kEntryCount] = {
    {{85, 170}, 18}, {{240, 170}, 18}, {{395, 170}, 18}, {{140, 75}, 14}, {{330, 75}, 18},
};

// The list is a few hundred bytes; a caption longer than this would not fit under its icon.
constexpr size_t kLongestField = 200;

// Reads up to the next tab or the end of the line. Past the end it gives an empty string, which
// the validators refuse, so a short line needs no check of its own. The carriage return is what a
// file with Windows line ends leaves on its last field.
std::string field(std::istringstream& line) {
    std::string value;
    std::getline(line, value, '\t');
    if (!value.empty() && value.back() == '\r') value.pop_back();
    return value;
}

bool validIcon(const std::string& file) {
    // The size test comes first so that size() - 4 cannot wrap round, and it refuses a bare
    // ".png". The explicit length 3 keeps the NUL in the set of forbidden characters, where a
    // plain literal would stop short of it.
    return file.size() > 4 && file.size() <= kLongestField &&
           file.compare(file.size() - 4, 4, ".png") == 0 &&
           file.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

bool validCaption(const std::string& caption) {
    if (caption.empty() || caption.size() > kLongestField) return false;
    // Unsigned, because with a signed char the bytes of non-ASCII letters would be negative and
    // count as control characters.
    for (unsigned char c : caption)
        if (c < 0x20 || c == 0x7F) return false;
    // Repair changes only malformed bytes, so text that comes back equal was well-formed.
    return eng::utf8::repaired(caption) == caption;
}

}  // namespace

// Examples: "com.example.game" has three words and passes, while "com" has one and fails.
// "com..game" stops at the second dot with wordStart still set, and "com.example." gets through
// the loop but ends with it set.
bool MoreApps::validPackageId(const std::string& id) {
    // Android's rule for application ids, which a store link must carry whole.
    if (id.empty() || id.size() > kLongestField) return false;
    size_t words = 0;
    bool wordStart = true;
    for (char c : id) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (c == '.') {
            if (wordStart) return false;  // an empty word
            wordStart = true;
        } else if (wordStart) {
            if (!letter) return false;
            wordStart = false;
            ++words;
        } else if (!letter && !(c >= '0' && c <= '9') && c != '_') {
            return false;
        }
    }
    return !wordStart && words >= 2;
}

std::array<MoreApps::Entry, MoreApps::kEntryCount> MoreApps::parseEntries(const std::string& text) {
    std::array<Entry, kEntryCount> entries;
    std::istringstream file(text);
    std::string line;
    for (Entry& entry : entries) {
        // Entries after the last line stay empty; lines after the fifth are not read.
        if (!std::getline(file, line)) break;
        std::istringstream fields(line);
        // Filled apart from the entry, so a line with one bad field leaves nothing of itself
        // behind.
        Entry read;
        read.caption = field(fields);
        read.icon = field(fields);
        read.packageId = field(fields);
        // The peek refuses a line with more text after a third tab.
        if (validCaption(read.caption) && validIcon(read.icon) && validPackageId(read.packageId) &&
            fields.peek() == std::char_traits<char>::eof())
            entry = std::move(read);
    }
    return entries;
}

std::array<MoreApps::Entry, MoreApps::kEntryCount> MoreApps::loadEntries() {
    // Without the file the text is empty, and so is each entry.
    return parseEntries(eng::FileLocator::get().readText("moregames.tsv").value_or(""));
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
    // The order matters: handlers[i] must open entry i + 1.
    const Handler handlers[kEntryCount] = {&MoreApps::buyEntry1, &MoreApps::buyEntry2,
                                           &MoreApps::buyEntry3, &MoreApps::buyEntry4,
                                           &MoreApps::buyEntry5};
    eng::Ref<eng::MenuItemImage> icons[kEntryCount];
    for (int i = 0; i < kEntryCount; ++i)
        icons[i] =
            eng::MenuItemImage::create(entries_[i].icon, entries_[i].icon, this, handlers[i]);

    // The rows split the entries three and two, as kCaptions does, with each caption 40 points
    // below its row: 210 to 170 and 115 to 75. Caption places are fixed, so a change of padding or
    // row height has to be made there too.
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

// entry counts from 1 to kEntryCount, as the handler names do: buyEntry4 reads entries_[3]. It is
// not range-checked.
void MoreApps::openStorePage(int entry) {
    // A place without a valid entry opens nothing, rather than a link without a game.
    if (entries_[entry - 1].packageId.empty()) return;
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

// The new main menu stops the title tune if the last one left it playing over this list.
void MoreApps::goBackToMain(eng::MenuItem*) {
    nav::replace(nav::ScreenId::MainMenu);
}

void MoreApps::onExit() {
    eng::TextureCache::get().purge();
    eng::Layer::onExit();
}

bool MoreApps::onBack() {
    goBackToMain(nullptr);
    return true;
}
