// The about menu with the two pagers pushed over it, the credits' way back, and the more games
// list with its store links.
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "campaign/GameGlobals.h"
#include "common/SharedFlags.h"
#include "engine/FileLocator.h"
#include "engine/Menu.h"
#include "engine/SceneManager.h"
#include "engine/TextureCache.h"
#include "frontend/About.h"
#include "frontend/HowToPlay.h"
#include "frontend/MoreApps.h"
#include "frontend/Privacy.h"
#include "tests/screens/ScreensFixture.h"

namespace screens_test {
namespace {

// Keeps the address of the opened about menu, so that a test can tell a return to the same menu
// from a newly built one.
class AboutTest : public ScreensTest {
  protected:
    // A failed assertion here ends this helper but not the test that called it, and about then
    // stays null.
    void openAbout() {
        driver.start(About::scene());
        ASSERT_EQ(driver.screenClass(), "About");
        about = driver.screen();
    }
    // The arrow item of a pager (the only item of its menu).
    static eng::MenuItem* arrowOf(eng::Menu* menu) {
        // An empty menu makes at(0) throw, and a child that is not a menu item gives null.
        return dynamic_cast<eng::MenuItem*>(menu->getChildren().at(0).get());
    }
    // With no rotation, a is the horizontal scale including that of every parent, so an arrow
    // enlarged through its menu is measured correctly too.
    static float worldScaleOf(const eng::Node* node) { return node->nodeToWorldTransform().a; }
    eng::Node* about = nullptr;
};

TEST_F(AboutTest, ClearsTheGameOverFlagAndListsItsThreeItems) {
    comingFromGameOver = true;
    openAbout();
    EXPECT_FALSE(comingFromGameOver);
    eng::Point scores = centreOfText("High Scores"), howTo = centreOfText("How To Play"),
               privacy = centreOfText("Privacy Policy");
    // Heights grow upwards, so the larger y is the higher item on the screen.
    EXPECT_GT(scores.y, howTo.y);
    EXPECT_GT(howTo.y, privacy.y);
    EXPECT_FLOAT_EQ(howTo.y, 160);
    EXPECT_FLOAT_EQ(howTo.x, 240);
    EXPECT_EQ(centreOfText("Back"), eng::Point(38, 23));
}

TEST_F(AboutTest, HighScoresAndBackReplaceTheMenu) {
    openAbout();
    store().setInteger("highScore1Save", 40);
    // Would displace the stored 40 if the table still took the visit for the end of a game. First
    // place staying 40 and the second key staying missing show that it does not.
    score = 5000;
    tapText("High Scores");
    EXPECT_EQ(driver.screenClass(), "HighScores");
    EXPECT_EQ(store().getInteger("highScore1Save"), 40);
    EXPECT_EQ(store().getInteger("highScore2Save", -1), -1);
    // One scene on the stack means the table replaced the menu. The pagers are pushed instead and
    // make it two.
    EXPECT_EQ(eng::SceneManager::get().sceneStack().size(), 1u);

    tapText("Back");
    ASSERT_EQ(driver.screenClass(), "About");
    tapText("Back");
    EXPECT_EQ(driver.screenClass(), "MainMenu");
}

TEST_F(AboutTest, InstructionsPagerTurnsThreePagesAndStopsAtItsEnds) {
    openAbout();
    tapText("How To Play");
    auto* pager = driver.screenAs<HowToPlay>();
    ASSERT_NE(pager, nullptr);
    EXPECT_EQ(eng::SceneManager::get().sceneStack().size(), 2u);

    eng::MenuItem* next = arrowOf(pager->nextMenu);
    eng::MenuItem* previous = arrowOf(pager->previousMenu);
    // Both arrows at twice their size, centred where the player expects them.
    EXPECT_EQ(driver.worldCentre(next), eng::Point(450, 160));
    EXPECT_EQ(driver.worldCentre(previous), eng::Point(35, 160));
    EXPECT_FLOAT_EQ(worldScaleOf(next), 2);
    EXPECT_FLOAT_EQ(worldScaleOf(previous), 2);
    // The previous arrow is a mirrored picture, and both of its sprites need the flip or it would
    // point the other way while pressed.
    auto* flipped = dynamic_cast<eng::MenuItemSprite*>(previous);
    ASSERT_NE(flipped, nullptr);
    EXPECT_TRUE(flipped->normalSprite()->isFlipX());
    EXPECT_TRUE(flipped->selectedSprite()->isFlipX());
    EXPECT_FLOAT_EQ(pager->trashPage->getScaleX(), 1.36f);

    // One tap and the state it must leave: the page number and which arrows are shown.
    struct Step {
        eng::Point tapAt;
        int page;
        bool nextShown, previousShown;
    };
    const eng::Point kNext(450, 160), kPrevious(35, 160);
    // The taps lead through pages 1, 2, 3, 3, 2, 1, 1. The repeats are taps where an arrow has
    // been hidden, which must not turn the page.
    const Step steps[] = {
        {kPrevious, 1, true, false},  // hidden on page 1: nothing happens
        {kNext, 2, true, true},      {kNext, 3, false, true},
        {kNext, 3, false, true},  // gone on page 3
        {kPrevious, 2, true, true},  {kPrevious, 1, true, false},
        {kPrevious, 1, true, false},
    };
    for (const Step& step : steps) {
        driver.tap(step.tapAt);
        SCOPED_TRACE("page " + std::to_string(step.page));
        EXPECT_EQ(pager->currentPage, step.page);
        EXPECT_EQ(pager->nextMenu->isVisible(), step.nextShown);
        EXPECT_EQ(pager->previousMenu->isVisible(), step.previousShown);
        // Exactly one of the three pages may be visible after each tap, and it has to agree with
        // currentPage.
        EXPECT_EQ(pager->orderPage->isVisible(), step.page == 1);
        EXPECT_EQ(pager->servePage->isVisible(), step.page == 2);
        EXPECT_EQ(pager->trashPage->isVisible(), step.page == 3);
    }
    // The handlers themselves refuse to go past the ends.
    pager->previousPage(nullptr);
    EXPECT_EQ(pager->currentPage, 1);
    pager->nextPage(nullptr);
    pager->nextPage(nullptr);
    pager->nextPage(nullptr);
    // Three calls from page 1 would give 4 without the limit in the handler itself; hidden arrows
    // play no part in a direct call.
    EXPECT_EQ(pager->currentPage, 3);
}

// Each pager is opened twice from one about menu: the second visit shows that the menu's items
// survive a push and pop, and that a pager does not resume where it was left.
TEST_F(AboutTest, BackPopsToTheSameAboutMenuWhoseItemsStillWorkAndReopensAtPageOne) {
    openAbout();
    for (const char* item : {"How To Play", "Privacy Policy"}) {
        SCOPED_TRACE(item);
        for (int visit = 0; visit < 2; ++visit) {
            tapText(item);
            ASSERT_NE(driver.screenClass(), "About");
            // The loop body serves both pagers: the cast gives null for the one that is not open,
            // and its block is skipped.
            if (auto* howTo = driver.screenAs<HowToPlay>()) {
                EXPECT_EQ(howTo->currentPage, 1);
                // Leaves the pager on page 2, so that finding page 1 on the next visit proves
                // something.
                driver.tap(450, 160);
                EXPECT_EQ(howTo->currentPage, 2);
            }
            if (auto* privacy = driver.screenAs<Privacy>()) {
                EXPECT_EQ(privacy->currentPage, 1);
                driver.tap(450, 160);
                EXPECT_EQ(privacy->currentPage, 2);
            }
            tapText("Back");
            EXPECT_EQ(driver.screen(), about) << "the about menu is not rebuilt";
            EXPECT_EQ(eng::SceneManager::get().sceneStack().size(), 1u);
            // The menu still draws its board although the pager purged the cache.
            auto boards = shownWithImage("ob_chalkboard_blank.png");
            // Has to stop the test on a wrong count, because boards[0] is read next.
            ASSERT_EQ(boards.size(), 1u);
            EXPECT_NE(dynamic_cast<eng::Sprite*>(boards[0])->getTexture(), nullptr);
        }
    }
    tapText("Back");
    EXPECT_EQ(driver.screenClass(), "MainMenu");
}

TEST_F(AboutTest, LeavingTheAboutMenuPurgesTheTextureCache) {
    openAbout();
    // Without textures in the cache beforehand, the size of 0 checked below would prove nothing.
    ASSERT_GT(eng::TextureCache::get().size(), 0u);
    tapText("Back");
    ASSERT_EQ(driver.screenClass(), "MainMenu");
    // The main menu was built before the about menu left, so its images went with the purge too;
    // its sprites keep them alive.
    EXPECT_EQ(eng::TextureCache::get().size(), 0u);
    EXPECT_NE(dynamic_cast<eng::Sprite*>(shownWithImage("zu_title.png").at(0))->getTexture(),
              nullptr);
}

// Gives the text the pager should show: the asset without its trailing line ends. A missing file
// yields an empty string, which expectPage reports as a failure instead of matching it with an
// empty label.
std::string pageText(int page) {
    std::string text = eng::FileLocator::get()
                           .readText("privacy_page" + std::to_string(page) + ".txt")
                           .value_or("");
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

TEST_F(AboutTest, PrivacyPagerShowsSevenPagesFromTheAssets) {
    openAbout();
    tapText("Privacy Policy");
    auto* privacy = driver.screenAs<Privacy>();
    ASSERT_NE(privacy, nullptr);
    EXPECT_EQ(privacy->headingLabel->getString(), "Privacy Policy");
    EXPECT_EQ(privacy->headingLabel->getPosition(), eng::Point(240, 295));
    EXPECT_EQ(privacy->headingLabel->fontSize(), 25);
    EXPECT_EQ(privacy->pageLabel->getPosition(), eng::Point(240, 155));
    EXPECT_EQ(privacy->pageLabel->fontName(), "Marker Felt");
    EXPECT_EQ(privacy->pageLabel->fontSize(), 14);
    eng::MenuItem* next = arrowOf(privacy->nextMenu);
    eng::MenuItem* previous = arrowOf(privacy->previousMenu);
    EXPECT_EQ(driver.worldCentre(next), eng::Point(450, 160));
    EXPECT_EQ(driver.worldCentre(previous), eng::Point(30, 160));
    // The text wraps in the room between the arrows (40 points wide each), so no word runs
    // under one of them.
    const float arrowWidth = next->getContentSize().width;
    // The arrow centres are 450 - 30 = 420 apart, and half an arrow is taken off at either end.
    // With arrows 40 wide the box is 380 wide and runs from 50 to 430, exactly from the left
    // arrow's inner edge at 30 + 20 to the right one's at 450 - 20.
    EXPECT_EQ(privacy->pageLabel->box(), eng::Size(420 - arrowWidth, 253));
    const float textLeft = 240 - privacy->pageLabel->box().width / 2;
    const float textRight = 240 + privacy->pageLabel->box().width / 2;
    EXPECT_GE(textLeft, driver.worldCentre(previous).x + arrowWidth / 2);
    EXPECT_LE(textRight, driver.worldCentre(next).x - arrowWidth / 2);
    // At scale 1 the content width used above is also the width drawn on the screen. The arrows of
    // the instructions pager are doubled, so the same sum would not fit there.
    EXPECT_FLOAT_EQ(worldScaleOf(next), 1);
    EXPECT_FLOAT_EQ(worldScaleOf(previous), 1);

    // Checks the pager against the asset file for a page, and the arrows against its ends: no
    // previous arrow on page 1, no next arrow on page 7.
    auto expectPage = [&](int page) {
        SCOPED_TRACE("page " + std::to_string(page));
        EXPECT_EQ(privacy->currentPage, page);
        EXPECT_FALSE(pageText(page).empty());
        EXPECT_EQ(privacy->pageLabel->getString(), pageText(page));
        EXPECT_EQ(privacy->nextMenu->isVisible(), page < 7);
        EXPECT_EQ(privacy->previousMenu->isVisible(), page > 1);
    };
    expectPage(1);
    driver.tap(30, 160);  // the hidden previous arrow
    expectPage(1);
    for (int page = 2; page <= 7; ++page) {
        driver.tap(450, 160);
        expectPage(page);
    }
    // Tries to pass the last page twice, by a tap where the arrow was and by a direct call, so the
    // limit cannot rest on the hidden arrow alone.
    driver.tap(450, 160);
    privacy->nextPage(nullptr);
    expectPage(7);
    for (int page = 6; page >= 1; --page) {
        driver.tap(30, 160);
        expectPage(page);
    }
    privacy->previousPage(nullptr);
    expectPage(1);
}

TEST_F(ScreensTest, APrivacyPageKeepsOnlyWhatAPageCanHold) {
    // 4.8 MB of words in place of page 1, with a character of two bytes across the cut.
    char tmpl[] = "/tmp/privacy-pages-XXXXXX";
    // mkdtemp writes the final name over the X's, so it needs a writable array and not a string
    // literal.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string root = tmpl;
    std::filesystem::create_directories(root + "/text");
    // The limit is 16 * 1024 = 16384 bytes. After 16383 letters the two-byte character would
    // straddle it, with one byte inside and one outside. The pager has to drop the whole
    // character, since half of one is not valid UTF-8, and that leaves the 16383 letters.
    std::string huge = std::string(16 * 1024 - 1, 'a') + "\xC2\xA0";
    while (huge.size() < 4800000) huge += "policy words ";
    std::ofstream(root + "/text/privacy_page1.txt") << huge;
    std::ofstream(root + "/text/privacy_page2.txt") << "A short page.\n";
    // The asset root is shared by the whole process. It is put back before the first assertion on
    // the pager, because a failing ASSERT returns at once and would leave later tests reading from
    // this folder.
    eng::FileLocator::get().setAssetRoot(root);
    testing::internal::CaptureStderr();
    eng::Ref<Privacy> pager = Privacy::create();
    testing::internal::GetCapturedStderr();
    eng::FileLocator::get().setAssetRoot(ASSETS_DIR);
    // Two of the seven pages exist in this folder, so the pager must also be built when page files
    // are missing.
    ASSERT_NE(pager, nullptr);
    EXPECT_EQ(pager->pageTexts[0], std::string(16 * 1024 - 1, 'a'));
    EXPECT_EQ(pager->pageLabel->getString(), pager->pageTexts[0]);
    // The line end of the file is not part of the page.
    EXPECT_EQ(pager->pageTexts[1], "A short page.");
    std::filesystem::remove_all(root);
}

class MoreAppsTest : public ScreensTest {
  protected:
    void openList() {
        driver.start(MoreApps::scene());
        ASSERT_EQ(driver.screenClass(), "MoreApps");
        // The test loads the list for itself, so icons, captions and links are compared with the
        // asset and not with copies written here.
        entries = MoreApps::loadEntries();
        // A rejected line leaves an empty entry, and the searches by icon and caption below would
        // then have nothing to look for.
        for (const auto& entry : entries) ASSERT_FALSE(entry.packageId.empty());
    }
    std::array<MoreApps::Entry, MoreApps::kEntryCount> entries;
};

TEST_F(MoreAppsTest, RowsAndCaptionsAsLaidOut) {
    comingFromGameOver = true;
    openList();
    EXPECT_FALSE(comingFromGameOver);
    EXPECT_EQ(centreOfText("More Games"), eng::Point(240, 270));
    struct Place {
        float iconY;
        eng::Point caption;
        float captionSize;
    };
    // Three entries stand in the upper row and two in the lower, in the order of the list.
    const Place places[] = {{210, {85, 170}, 18},
                            {210, {240, 170}, 18},
                            {210, {395, 170}, 18},
                            {115, {140, 75}, 14},
                            {115, {330, 75}, 18}};
    float lastTopX = -1, lastBottomX = -1;
    for (int i = 0; i < MoreApps::kEntryCount; ++i) {
        SCOPED_TRACE("entry " + std::to_string(i + 1));
        eng::Point icon = centreOfImage(entries[i].icon);
        EXPECT_FLOAT_EQ(icon.y, places[i].iconY);
        // Refers to the tracker of the entry's own row, so x has to increase within a row and
        // starts afresh at the fourth entry.
        float& lastX = i < 3 ? lastTopX : lastBottomX;
        EXPECT_GT(icon.x, lastX);
        lastX = icon.x;
        auto captions = shownWithText(entries[i].caption);
        ASSERT_EQ(captions.size(), 1u);
        EXPECT_EQ(captions[0]->getPosition(), places[i].caption);
        EXPECT_EQ(dynamic_cast<eng::LabelTTF*>(captions[0])->fontSize(), places[i].captionSize);
    }
    EXPECT_FLOAT_EQ(centreOfImage(entries[1].icon).x, 240);
}

// The second round shows that an icon still works after its first tap. Two rounds of five entries
// make ten links, in the order tapped.
TEST_F(MoreAppsTest, EveryIconOpensItsStorePageEachTimeAndTheListStays) {
    openList();
    std::vector<std::string> expected;
    for (int round = 0; round < 2; ++round) {
        for (const auto& entry : entries) {
            tapImage(entry.icon);
            expected.push_back("market://details?id=" + entry.packageId);
            EXPECT_EQ(driver.screenClass(), "MoreApps");
            EXPECT_FALSE(eng::SceneManager::get().hasPendingSceneChange());
        }
    }
    EXPECT_EQ(hostArgs("launchUrl"), expected);
    // Equal counts mean that the host was asked for nothing but these links, from the opening of
    // the list onwards.
    EXPECT_EQ(driver.hostMethods().size(), expected.size());
    // No sound either: the title tune of the main menu is left alone.
    EXPECT_TRUE(driver.audio().empty());
}

TEST_F(MoreAppsTest, BackBuildsAFreshMainMenu) {
    openList();
    tapText("Back");
    EXPECT_EQ(driver.screenClass(), "MainMenu");
    // A single play covers the whole visit: the list itself starts no sound, and the new menu
    // starts its tune once.
    EXPECT_EQ(driver.effectsPlayed(), std::vector<std::string>{"Title.mp3"});
}

TEST_F(MoreAppsTest, ADamagedListOpensNoLinkWithoutAGame) {
    struct Line {
        const char* what;
        std::string text;
        bool valid;
    };
    // A line needs three fields: a caption in valid UTF-8, a plain picture name without a folder,
    // and a package id. The id is at least two words joined by dots, none empty or starting with a
    // digit: com.x_2.Taco passes, while com..taco has an empty word in the middle. A carriage
    // return at the end of the line is tolerated.
    const Line lines[] = {
        {"good", "Taco Tower\tmore_taco_tower.png\tcom.lumostudio.tacotower", true},
        {"carriage return", "Taco Tower\tmore_taco_tower.png\tcom.x_2.Taco\r", true},
        {"no package id", "Taco Tower\tmore_taco_tower.png\t", false},
        {"one word", "Taco Tower\tmore_taco_tower.png\ttacotower", false},
        {"empty word", "Taco Tower\tmore_taco_tower.png\tcom..taco", false},
        {"word from a digit", "Taco Tower\tmore_taco_tower.png\tcom.2taco", false},
        {"more of a link", "Taco Tower\tmore_taco_tower.png\tcom.taco&referrer=x", false},
        {"a fourth field", "Taco Tower\tmore_taco_tower.png\tcom.taco.tower\textra", false},
        {"no caption", "\tmore_taco_tower.png\tcom.taco.tower", false},
        {"caption not UTF-8", "Taco \xff\tmore_taco_tower.png\tcom.taco.tower", false},
        {"icon in a folder", "Taco\t../more_taco_tower.png\tcom.taco.tower", false},
        {"icon not a picture", "Taco\tmoregames.tsv\tcom.taco.tower", false},
        {"nothing", "", false},
    };
    for (const Line& line : lines) {
        SCOPED_TRACE(line.what);
        auto parsed = MoreApps::parseEntries(line.text + "\n");
        // A line counts as a whole or not at all: one bad field must leave the other two empty as
        // well.
        EXPECT_EQ(!parsed[0].packageId.empty(), line.valid);
        EXPECT_EQ(!parsed[0].icon.empty(), line.valid);
        EXPECT_EQ(!parsed[0].caption.empty(), line.valid);
    }

    // A list with one good entry of five: only its place opens a store page.
    char tmpl[] = "/tmp/more-games-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string root = tmpl;
    std::filesystem::create_directories(root + "/config");
    std::ofstream(root + "/config/moregames.tsv")
        << "Taco Tower\tmore_taco_tower.png\t\nJelly Jump\tmore_jelly_jump.png\tcom.a.jelly\n";
    eng::FileLocator::get().setAssetRoot(root);
    testing::internal::CaptureStderr();
    eng::Ref<MoreApps> list = MoreApps::create();
    testing::internal::GetCapturedStderr();
    eng::FileLocator::get().setAssetRoot(ASSETS_DIR);
    ASSERT_NE(list, nullptr);
    // The list was created without being put on the stage, so its handlers are called directly.
    // Five calls must give one link: the first line has no package id, and the last three places
    // have no line.
    list->buyEntry1(nullptr);
    list->buyEntry2(nullptr);
    list->buyEntry3(nullptr);
    list->buyEntry4(nullptr);
    list->buyEntry5(nullptr);
    EXPECT_EQ(hostArgs("launchUrl"), std::vector<std::string>{"market://details?id=com.a.jelly"});
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace screens_test
