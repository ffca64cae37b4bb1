// The main game's controller: starts a normal or hard run or continues the saved one, raises the
// difficulty at every level change and saves the run, and moves between the shop, the results
// screen and the game-over screen. It also holds the orders of the three customer places and the
// order being assembled on the counter, which the shop fills and compares.
//
// A lazily created singleton that is never part of a scene and never destroyed.
#pragma once

#include "engine/Node.h"
#include "engine/Scene.h"

class GameEngine : public eng::Node {
  public:
    // The single controller, created on first use with the constructor alone.
    static GameEngine* sharedEngine();

    GameEngine();
    ~GameEngine() override = default;

    // Only resets the interstitial rotation; sharedEngine never calls it.
    bool init() override;
    virtual void setupEngine();
    virtual void start();
    virtual void startHard();
    virtual void continued();
    virtual void nextLevel();
    virtual void showResultsScreen();
    virtual void gameOver();
    // Zeroes the order arrays, then the node's own exit. The engine never calls it (the
    // controller is never on stage); the shop asks for the same zeroing when it leaves.
    void onExit() override;
    // Zeroes the counter's order, the places' orders and the taken places.
    void zeroOrders();

    // The order being built on the counter, one item code per slot (cup, drink, milk, cream,
    // syrup, pastry); 0 for none.
    int assembledOrder[6] = {};
    // 1 while customer place 1, 2 or 3 is occupied.
    int placeTaken[3] = {};
    // What the customer at place 1, 2 and 3 wants.
    int placeOrders[3][6] = {};
    // The scene holding the current shop layer, or nothing between levels. It is looked up on the
    // stage each time it is read, so the controller holds no pointer into the scene graph and
    // none that could outlive its scene.
    class RunningShop {
      public:
        operator eng::Scene*() const { return get(); }
        eng::Scene* operator->() const { return get(); }
        eng::Scene* get() const;
    };
    const RunningShop shopScene{};

    // The shortest interval a level timer or walk may take: one frame. Damaged saves can hold
    // zero, negative or NaN intervals, which would make a timer fire every frame or never.
    static constexpr float kShortestInterval = 1.0f / 60.0f;
    // `seconds` if it is a usable interval, else kShortestInterval (NaN included).
    static float usableInterval(float seconds);

    static GameEngine* engineInstance;

    // A level lasts this long.
    static constexpr float kLevelSeconds = 180.0f;

  private:
    // Common body of start and startHard: level 1 of a new run of that difficulty.
    void startNew(bool hard);
    // Common ending of start, startHard and continued.
    void openShop();
    // A new shop scene, put on stage through the router.
    void showNewShop();
};
