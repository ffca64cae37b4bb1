// The girl with her basket. The node is the basket's own sprite (a child of the field's sheet
// batch): the catcher moves the girl and the basket to a belt's end, shows her standing or sitting
// there, plays the catch over the basket, and answers where a cupcake has to land to be caught.
//
// Positions share the belts' numbering: 1 top-left, 2 top-right, 3 bottom-left, 4 bottom-right.
#pragma once

#include "engine/Actions.h"
#include "engine/Sprite.h"

class EGGameplayScene;

class EGCatcher : public eng::Sprite {
  public:
    // The basket of `field`, showing `frame` of the field's sheet. Non-owning: the field
    // outlives its catcher (a node of its tree).
    static eng::Ref<EGCatcher> create(EGGameplayScene* field, eng::Texture* sheet, eng::Rect frame);

    // Where the girl stands at position 1 (the basket's own place is set by the field).
    static eng::Point startOfGirl();
    static eng::Point startOfBasket();

    // The sprites the catcher moves with the basket.
    void setGirl(eng::Sprite* girl) { girl_ = girl; }
    void setCatchSprite(eng::Sprite* shown) { catch_ = shown; }

    // Moves the girl and the basket to the end of belt `position`, facing it.
    void moveTo(int position);
    void stand();
    void sit();
    // The catch animation over the basket; its end hides the catch sprite.
    void playCatch();
    void hideCatch();
    // The lower-left quarter of the basket, where a cupcake has to land to be caught.
    eng::Rect catchArea() const;

  private:
    EGGameplayScene* field_ = nullptr;
    eng::Sprite* girl_ = nullptr;
    eng::Sprite* catch_ = nullptr;
};
