/*
 * Opens and closes the board over a level, going by the scene manager's paused state rather than a
 * flag of its own. Opening pauses first and then builds the overlay; closing finds the overlay by
 * its tag, so no pointer to it is kept between the two calls. Quitting is a separate path: it
 * resumes without removing the board, because the scene that holds it is being replaced.
 */
#include "common/PauseBoard.h"

#include "common/Navigation.h"
#include "engine/Audio.h"
#include "engine/LayerColor.h"
#include "engine/SceneManager.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

namespace common {

namespace {

eng::Ref<eng::MenuItem> makeItem(const PauseBoardLook::Item& look, eng::MenuCallback callback) {
    eng::Ref<eng::MenuItem> item;
    if (look.text)
        item = eng::MenuItemFont::createWithText(look.text);
    else
        item = eng::MenuItemImage::createWithFiles(look.image, look.image);
    item->setCallback(std::move(callback));
    return item;
}

}  // namespace

bool openPauseBoard(eng::Node* hud, const PauseBoardLook& look, eng::MenuCallback resume,
                    eng::MenuCallback quit) {
    eng::SceneManager& manager = eng::SceneManager::get();
    if (manager.isPaused()) return false;
    // Pausing comes before anything is built, so a refused pause leaves the HUD untouched.
    if (!manager.pause()) return false;

    eng::Ref<eng::LayerColor> overlay = eng::LayerColor::create({0, 0, 0, 255});
    // 100 of 255 takes the place of the full alpha given at creation, so the level stays visible
    // under the black.
    overlay->setOpacity(100);
    overlay->setTag(kPauseOverlayTag);

    if (look.picture) {
        eng::Ref<eng::Sprite> picture = eng::Sprite::create(look.picture);
        picture->setPosition(look.pictureAt);
        overlay->addChild(picture.get(), 5);
    }

    eng::Ref<eng::MenuItem> resumeItem = makeItem(look.resume, std::move(resume));
    eng::Ref<eng::MenuItem> quitItem = makeItem(look.quit, std::move(quit));
    eng::Ref<eng::Menu> menu = eng::Menu::create({resumeItem.get(), quitItem.get()});
    menu->setPosition(look.menuAt);
    menu->alignItemsVerticallyWithPadding(look.padding);
    // The level's own menus lie under the overlay: its items take the touches before them.
    menu->setTouchPriority(eng::TouchDispatcher::kMenuPriority - 1);
    overlay->addChild(menu.get(), 10);

    hud->addChild(overlay.get(), 10, kPauseOverlayTag);
    return true;
}

void closePauseBoard(eng::Node* hud) {
    eng::SceneManager& manager = eng::SceneManager::get();
    if (!manager.isPaused()) return;
    hud->removeChildByTag(kPauseOverlayTag, true);
    manager.resume();
}

void quitToMainMenu() {
    eng::SceneManager::get().resume();
    eng::TextureCache::get().purge();
    eng::Audio::get().stopBackgroundMusic();
    nav::replace(nav::ScreenId::MainMenu);
}

}  // namespace common
