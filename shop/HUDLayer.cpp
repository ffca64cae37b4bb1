/*
 * Shows the level's numbers along the top of the shop and opens and closes the pause board. init
 * formats each main-game global into a label once; after that the shop calls an update method
 * whenever score, multiplier or clock has changed, and nothing here polls them. The pause button
 * and the Back key both end in pause, which tells the shop through onPaused so it can drop a drag.
 * After onExit the labels are null and the update methods only format their text.
 */
#include "shop/HUDLayer.h"

#include <cstdio>

#include "campaign/GameGlobals.h"
#include "common/PauseBoard.h"
#include "engine/Actions.h"
#include "engine/TextureCache.h"
#include "shop/ShopLayout.h"

namespace {

constexpr const char* kReadoutFont = "Marker Felt";
constexpr float kReadoutSize = 12;

}  // namespace

bool HUDLayer::init() {
    if (!eng::Layer::init()) return false;

    eng::Ref<eng::MenuItemImage> pauseButton =
        eng::MenuItemImage::create("button_pause.png", "button_pause.png", this, &HUDLayer::pause);
    eng::Ref<eng::Menu> pauseMenu = eng::Menu::create({pauseButton.get()});
    pauseMenu->setScale(0.5f);
    // The menu is screen-sized and scales about its centre, so the button shows at half size
    // centred at shop::kPauseButton.
    const int y = static_cast<int>(shop::kPauseMenuTop - pauseMenu->getContentSize().height / 2);
    // The cast above cuts y to whole points: a top of 400 and a menu height of 301 would give
    // 249.5, placed at 249.
    pauseMenu->setPosition(shop::kPauseMenuX, static_cast<float>(y));
    addChild(pauseMenu.get(), 2);

    char text[32];
    std::snprintf(text, sizeof text, "%i", currentLevel);
    levelLabel = addReadout(text, shop::kLevelReadoutX);
    std::snprintf(text, sizeof text, "%i", goalScore);
    goalLabel = addReadout(text, shop::kGoalReadoutX);
    // Starts from timeLeft and not gameTimer, because the shop sets gameTimer only after it has
    // created the HUD.
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(timeLeft));
    timerLabel = addReadout(text, shop::kTimerReadoutX);

    eng::Ref<eng::Sprite> scoreBar = eng::Sprite::create("ob_score.png");
    scoreBar->setPosition(shop::kScoreBarX, shop::kHudRowY);
    addChild(scoreBar.get(), 3);

    std::snprintf(text, sizeof text, "%i", score);
    scoreLabel = addReadout(text, shop::kScoreReadoutX);
    std::snprintf(text, sizeof text, "%ix", multiplier);
    multiplierLabel = addReadout(text, shop::kMultiplierReadoutX);
    return true;
}

// The returned pointer does not own the label; the layer does, as its parent. Depth 4 keeps the
// text above the score bar at 3.
eng::LabelTTF* HUDLayer::addReadout(const char* text, float x) {
    eng::Ref<eng::LabelTTF> label = eng::LabelTTF::create(text, kReadoutFont, kReadoutSize);
    label->setColor({0, 0, 0});
    label->setPosition(x, shop::kHudRowY);
    addChild(label.get(), 4);
    return label.get();
}

void HUDLayer::onEnter() {
    eng::Layer::onEnter();
}

void HUDLayer::onExit() {
    // Removing the children with cleanup also stops a badge's pending removal.
    removeAllChildren(true);
    // The labels went with the children, so the pointers are cleared for the null tests in the
    // update methods.
    levelLabel = scoreLabel = goalLabel = multiplierLabel = timerLabel = nullptr;
    eng::TextureCache::get().purge();
    eng::Layer::onExit();
}

void HUDLayer::updateScore() {
    std::snprintf(scoreText, sizeof scoreText, "%i", score);
    if (scoreLabel) scoreLabel->setString(scoreText);
}

void HUDLayer::updateMultiplier() {
    // The buffer holds one digit, the x and the terminator, so the multiplier shows whole only up
    // to 9.
    std::snprintf(multiplierText, sizeof multiplierText, "%ix", multiplier);
    if (multiplierLabel) multiplierLabel->setString(multiplierText);
}

void HUDLayer::updateTimer() {
    // Six bytes leave room for five characters, enough for 999.9.
    std::snprintf(timerText, sizeof timerText, "%.1f", static_cast<double>(gameTimer));
    if (timerLabel) timerLabel->setString(timerText);
}

void HUDLayer::showMultiplier(int place) {
    // The shop moves the multiplier on before calling this, so the badge shows one less: 3 gives
    // the x2 picture, 6 or more the x5. At 2 or below there is no badge.
    if (multiplier <= 2) return;
    // Over the place just served (1 to 3).
    const float x = shop::kStandingX[place == 1 ? 0 : place == 2 ? 1 : 2];
    const char* image = multiplier == 3   ? "bt_x2.png"
                        : multiplier == 4 ? "bt_x3.png"
                        : multiplier == 5 ? "bt_x4.png"
                                          : "bt_x5.png";
    eng::Ref<eng::Sprite> badge = eng::Sprite::create(image);
    badge->setScale(2.0f);
    badge->setPosition(x, shop::kBadgeY);
    addChild(badge.get(), 2, kBadgeTag);
    // Each badge takes itself away, so a second badge shown meanwhile does not cut the first
    // one's second short or outlive its own.
    badge->runAction(eng::Sequence::create(
        {eng::DelayTime::create(1.0f),
         eng::CallFunc::create([](eng::Node* shown) { shown->removeFromParent(true); })}));
}

void HUDLayer::removeMultiplier(float) {
    // Unscheduling itself first makes a scheduled call run once only.
    unschedule(&HUDLayer::removeMultiplier);
    removeChildByTag(kBadgeTag, true);
}

void HUDLayer::pause(eng::MenuItem*) {
    common::PauseBoardLook look;
    look.resume.text = "RESUME";
    look.quit.text = "SAVE & QUIT";
    look.menuAt = shop::kPauseMenu;
    look.padding = 15;
    // Both handlers capture this layer, so the board must not outlive it.
    const bool paused = common::openPauseBoard(
        this, look, [this](eng::MenuItem* sender) { resumeGame(sender); },
        [this](eng::MenuItem* sender) { toMenu(sender); });
    // The shop is told only if the board reports that it paused. The test of onPaused is needed
    // because calling an empty std::function throws.
    if (paused && onPaused) onPaused();
}

void HUDLayer::resumeGame(eng::MenuItem*) {
    common::closePauseBoard(this);
}

void HUDLayer::toMenu(eng::MenuItem*) {
    // The run was saved when this level began; quitting writes nothing.
    common::quitToMainMenu();
}

void HUDLayer::togglePause() {
    // The overlay itself is the record of whether the board is open, so no separate flag has to be
    // kept in step with the button, the key and RESUME.
    if (getChildByTag(kPauseOverlayTag))
        resumeGame(nullptr);
    else
        pause(nullptr);
}
