// One of the play field's four belts. The node is the belt's own sprite (a child of the field's
// sheet batch, its animation running on it); it sends the cupcakes of its corner down its path,
// shows the splat of a cupcake that dropped from it and runs the two-second pause after that miss
// on a timer of its own, so one set of operations serves every belt.
//
// Belts share the field's numbering: 1 top-left, 2 top-right, 3 bottom-left, 4 bottom-right.
#pragma once

#include "engine/Actions.h"
#include "engine/Sprite.h"

class EGGameplayScene;

class EGBelt : public eng::Sprite {
  public:
    // Belt `number` of `field`, showing `frame` of the field's sheet. Non-owning: the field
    // outlives its belts (they are nodes of its tree).
    static eng::Ref<EGBelt> create(EGGameplayScene* field, int number, eng::Texture* sheet,
                                   eng::Rect frame);

    int number() const { return number_; }
    // The sprite that shows where a cupcake from this belt splats (hidden until one does).
    void setSplat(eng::Sprite* splat) { splat_ = splat; }
    eng::Sprite* splat() const { return splat_; }

    // Sends the cupcake down the belt: slide to the belt's end, tip over, rest, drop. At the end
    // of its drop the field's removeEgg takes it (a miss), unless it was caught first.
    void send(eng::Sprite* egg);
    // A cupcake of this flavour (1 to 3) dropped from the belt: its splat shows, and the miss
    // pause starts afresh (hideSplat in two seconds).
    void showSplat(int flavour);
    // The end of the miss pause: the field goes on (or ends the run) once no other belt's pause
    // runs, and the splat goes.
    void hideSplat(float dt);
    bool inMissPause() const { return isScheduled(&EGBelt::hideSplat); }

  private:
    EGGameplayScene* field_ = nullptr;
    int number_ = 1;
    eng::Sprite* splat_ = nullptr;
};
