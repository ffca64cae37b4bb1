// The customer at one of the shop's three places at the counter. The node is the customer's own
// sprite (a child of the shop's characters batch), and it drives everything of its place: the walk
// in, the order shown in its bubble, the patience clock, the walk out and the puff of smoke over a
// wrong serve. Its timers and walks are its own, so one set of operations serves every place.
//
// What the place knows lives in the shop's per-place arrays, under the names the shop gives them
// (`waiting`, `placeValue`, `patienceStage`, `looks`, ...), and in the controller's `placeTaken`
// and `placeOrders`; the place reads and writes its own slot of each.
#pragma once

#include "engine/Actions.h"
#include "engine/Sprite.h"

class GameplayScene;

class CustomerPlace : public eng::Sprite {
  public:
    // The customer of place 0, 1 or 2 of `shop`, showing `rect` of the characters' sheet.
    // Non-owning: the shop outlives the places it builds (they are nodes of its tree).
    static eng::Ref<CustomerPlace> create(GameplayScene* shop, int place, eng::Texture* sheet,
                                          eng::Rect rect);

    // Builds the three places on `scene`: the puffs of smoke, the customers, the bubbles and the
    // pictures in them, into the shop's batches and fields.
    static void buildPlaces(GameplayScene* scene);

    int place() const { return place_; }

    // A new customer walks in from an edge, unless the place is taken.
    void arrive();
    // The walk has ended (`walker` is this node): the order shows and the patience clock starts.
    void placeOrder(eng::Node* walker);
    // The two halves of the patience clock: the bubble's turn, then the wait before the next.
    void hideOrder(float dt);
    void showOrder(float dt);
    // The customer leaves, skipping off happily when served.
    void leave(bool served);
    // The exit walk has ended: the place is free again.
    void freePlace();
    // A good serve: the customer's thanks and its served face.
    void thank();
    // A wrong serve: a puff of smoke over the customer, gone two seconds later (hideSmoke).
    void playSmoke();
    void hideSmoke(float dt);

  private:
    eng::Rect frame(int look, int frame) const;
    void walkOut(const eng::Point* points, int count, float stepTime);

    GameplayScene* shop_ = nullptr;
    int place_ = 0;
};
