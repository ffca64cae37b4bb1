// Menus and menu items.
//
// Geometry: a menu is a screen-sized node whose anchor is its centre and does not offset its
// position; its items are placed around the menu's origin. So an item at (0, 0) shows centred at
// the menu's position, and in a menu scaled by s it shows at s times its size, centred at the menu
// position plus (1 - s) x (240, 160).
// Touch: a menu is a targeted handler at priority -128 that swallows what it claims. It claims a
// touch that begins on a visible, enabled item of a visible menu whose ancestors are all visible,
// highlights the item (its selected image), follows the touch from item to item, and activates the
// item under the touch when it ends. A menu with opacity 0 still takes taps.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

namespace eng {

class MenuItem;
using MenuCallback = std::function<void(MenuItem*)>;

class MenuItem : public Node {
  public:
    MenuItem();
    const char* typeName() const override { return "MenuItem"; }
    // Binds a handler: (target->*method)(item). The target is not retained.
    template <class T, class Arg>
    void setTarget(T* target, void (T::*method)(Arg*)) {
        callback_ = [target, method](MenuItem* item) { (target->*method)(item); };
    }
    void setCallback(MenuCallback cb) { callback_ = std::move(cb); }
    // A number the item carries for its handler, so that one handler can serve many items (a
    // shop station's item code, say). [0]
    void setValue(int value) { value_ = value; }
    int value() const { return value_; }
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }
    void setEnabled(bool e) { enabled_ = e; }  // [true]
    bool isEnabled() const { return enabled_; }
    // The item's area in its own space: (0, 0, content width, content height).
    Rect rect() const;
    // For snapshots: the normal image file, or the text of a text item.
    virtual std::string imageFile() const { return {}; }
    virtual std::string text() const { return {}; }

  protected:
    MenuCallback callback_;
    bool selected_ = false, enabled_ = true;
    int value_ = 0;
};

// An item showing one sprite normally and another while highlighted.
class MenuItemSprite : public MenuItem {
  public:
    template <class T, class Arg>
    static Ref<MenuItemSprite> create(Sprite* normal, Sprite* selected, T* target,
                                      void (T::*method)(Arg*)) {
        auto item = createWithSprites(normal, selected);
        item->setTarget(target, method);
        return item;
    }
    static Ref<MenuItemSprite> createWithSprites(Sprite* normal, Sprite* selected);
    void selected() override;
    void unselected() override;
    void setOpacity(uint8_t o) override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void draw(DrawList& out, const Transform& nodeToWorld) override;
    Sprite* normalSprite() const { return normal_; }
    Sprite* selectedSprite() const { return selectedSprite_; }
    std::string imageFile() const override;

  protected:
    // Adds the sprites as children centred in the item; the item takes the normal sprite's size.
    void initWithSprites(Sprite* normal, Sprite* selected);
    // The pictures belong to the item and are drawn by it, centred in it; they are not scene-graph
    // children, so a search of the tree finds the item once, as one button.
    Sprite* normal_ = nullptr;
    Sprite* selectedSprite_ = nullptr;
    Ref<Sprite> normalRef_, selectedRef_;
};

// An item made from two image files.
class MenuItemImage : public MenuItemSprite {
  public:
    template <class T, class Arg>
    static Ref<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                     T* target, void (T::*method)(Arg*)) {
        auto item = createWithFiles(normal, selected);
        item->setTarget(target, method);
        return item;
    }
    static Ref<MenuItemImage> createWithFiles(const std::string& normal,
                                              const std::string& selected);
    std::string imageFile() const override { return normalFile_; }

  private:
    std::string normalFile_;
};

// A text item in the default menu font ("Menu Default", size 32).
class MenuItemFont : public MenuItem {
  public:
    static constexpr const char* kDefaultFont = "Menu Default";
    static constexpr float kDefaultSize = 32;
    template <class T, class Arg>
    static Ref<MenuItemFont> create(const std::string& text, T* target, void (T::*method)(Arg*)) {
        auto item = createWithText(text);
        item->setTarget(target, method);
        return item;
    }
    static Ref<MenuItemFont> createWithText(const std::string& text);
    void selected() override;
    void unselected() override;
    void setOpacity(uint8_t o) override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void draw(DrawList& out, const Transform& nodeToWorld) override;
    std::string text() const override;
    LabelTTF* label() const { return label_; }

  private:
    LabelTTF* label_ = nullptr;  // owned and drawn by the item, like MenuItemSprite's pictures
    Ref<LabelTTF> labelRef_;
};

class Menu : public Layer {
  public:
    static Ref<Menu> create(std::initializer_list<MenuItem*> items);
    static Ref<Menu> create();  // empty; add items with addChild
    Menu();
    const char* typeName() const override { return "Menu"; }
    bool init() override;
    void registerWithTouchDispatcher() override;
    // The priority of the menu's touch handler [TouchDispatcher::kMenuPriority]. A menu shown over
    // other menus (a pause overlay) takes a lower number, so it gets the touches first.
    void setTouchPriority(int priority);
    int touchPriority() const { return priority_; }
    // Leaving the stage drops a touch in progress, so the menu takes taps again when it returns.
    void onExit() override;
    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    // Also sets the opacity of every item.
    void setOpacity(uint8_t o) override;
    // Items stacked top to bottom (first item on top), centred on the menu's origin, with
    // `padding` points between neighbours; heights are scaled heights.
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsVertically() { alignItemsVerticallyWithPadding(5); }
    // Items left to right (first item on the left), centred on the menu's origin.
    void alignItemsHorizontallyWithPadding(float padding);
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(5); }
    // The enabled, visible item under a design-space point, or nullptr.
    MenuItem* itemForLocation(Point world) const;

  private:
    MenuItem* selectedItem_ = nullptr;
    bool tracking_ = false;
    int priority_ = TouchDispatcher::kMenuPriority;
};

}  // namespace eng
