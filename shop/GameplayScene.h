// The layer on which a main-game level is played: the shop of the current shop type with its
// counter and stations, three customer places, the order being assembled on the counter, the drag
// that serves it, the level clock and the goal check.
#pragma once

#include <vector>

#include "common/Screen.h"
#include "engine/Actions.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "shop/Counter.h"
#include "shop/CustomerPlace.h"
#include "shop/OrderRules.h"
#include "shop/ShopLayout.h"

class HUDLayer;

class GameplayScene : public eng::Layer, public ScreenInput {
  public:
    static constexpr const char* kScreenClass = "GameplayScene";
    static eng::Ref<GameplayScene> create() { return createScreen<GameplayScene>(); }
    static eng::Ref<eng::Scene> scene() { return createScreenScene<GameplayScene>(); }
    ~GameplayScene() override = default;

    void onEnter() override;
    void onExit() override;
    bool touchBegan(eng::Touch* touch) override;
    void touchMoved(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch) override;
    void touchCancelled(eng::Touch* touch) override;
    // Ends a drag that a pause overtook (the pause button under a second finger, the game sent
    // to the background) as a cancelled one: the order back on the counter, nobody served.
    void dropOvertakenDrag();
    bool init() override;
    bool onBack() override;
    bool onPauseKey() override;
    void registerWithTouchDispatcher() override;

    // Customer spawners, one of which runs every `spawnRate` seconds.
    virtual void sceneLoop(float dt);
    virtual void sceneLoop1(float dt);
    virtual void sceneLoop2(float dt);
    virtual void endScene();

    // The handler of every ingredient station: puts the item whose code the tapped station's item
    // carries (its value) on the counter, or does nothing when the order rules refuse it.
    virtual void addToOrder(eng::MenuItem* station);
    // The same for one station each.
    virtual void addCupToOrder(eng::MenuItem* sender);
    virtual void addOneDropToOrder(eng::MenuItem* sender);
    virtual void addTwoDropToOrder(eng::MenuItem* sender);
    virtual void addGreenTeaToOrder(eng::MenuItem* sender);
    virtual void addRedTeaToOrder(eng::MenuItem* sender);
    virtual void addCreamToOrder(eng::MenuItem* sender);
    virtual void addMilkToOrder(eng::MenuItem* sender);
    virtual void addStrawSyrupToOrder(eng::MenuItem* sender);
    virtual void addChocoSyrupToOrder(eng::MenuItem* sender);
    virtual void addCaraSyrupToOrder(eng::MenuItem* sender);
    virtual void addDonutToOrder(eng::MenuItem* sender);
    virtual void addLemonToOrder(eng::MenuItem* sender);
    virtual void addCupcakeToOrder(eng::MenuItem* sender);

    virtual void addCustomer1();
    virtual void addCustomer2();
    virtual void addCustomer3();
    // Arrival at the counter; receives the customer that finished its walk.
    virtual void cus1PlaceOrder(eng::Node* customer);
    virtual void cus2PlaceOrder(eng::Node* customer);
    virtual void cus3PlaceOrder(eng::Node* customer);
    // The two halves of a waiting customer's patience clock.
    virtual void showCus1Order(float dt);
    virtual void showCus2Order(float dt);
    virtual void showCus3Order(float dt);
    virtual void hideCus1Order(float dt);
    virtual void hideCus2Order(float dt);
    virtual void hideCus3Order(float dt);
    // Sends the customer away, skipping off happily when served.
    virtual void removeCustomer1(bool served);
    virtual void removeCustomer2(bool served);
    virtual void removeCustomer3(bool served);
    // The customer's exit walk has ended: the place is free again.
    virtual void removeCus1Order();
    virtual void removeCus2Order();
    virtual void removeCus3Order();
    virtual void throwAway(eng::MenuItem* sender);
    virtual void hideOrder();
    virtual void returnOrderToStartPosition();
    virtual void hideCustomers();
    virtual void playCus1Smoke();
    virtual void playCus2Smoke();
    virtual void playCus3Smoke();
    virtual void hideCus1Smoke(float dt);
    virtual void hideCus2Smoke(float dt);
    virtual void hideCus3Smoke(float dt);

    // Whether the counter holds something in a slot (or a coffee in the drink slot): views of the
    // controller's assembledOrder, which is the one record of what stands on the counter.
    class CounterFlag {
      public:
        constexpr explicit CounterFlag(int slot, bool coffeeOnly = false)
            : slot_(slot), coffeeOnly_(coffeeOnly) {}
        operator bool() const;

      private:
        int slot_;
        bool coffeeOnly_;
    };

    void winLoop(float dt);
    void timerLoop(float dt);
    void checkCustomer1Order();
    void checkCustomer2Order();
    void checkCustomer3Order();
    // The hit area of a sprite: its content size enlarged by 75 points on every side (scale
    // ignored), centred on its position.
    eng::Rect rectOfSprite(const eng::Sprite* sprite) const;

    // Indexes into sheetRects (the rectangles are in shop/ShopLayout.h).
    using SheetRect = shop::SheetRect;
    using enum shop::SheetRect;
    static int characterRect(int look, int frame);
    // The skipping steps of a served customer leaving place 0..2 to side 1 (left) or 2 (right),
    // and the divisor of the walk time that each step takes.
    static std::vector<eng::Point> servedExitPoints(int place, int side);
    static float servedExitDivisor(int place, int side);

    HUDLayer* hud = nullptr;
    eng::Ref<eng::Animation> smokeAnimation;  // the last smoke animation built
    eng::Ref<eng::Action> smokeAction;        // the last smoke action built
    bool smokePlaying[3] = {};
    bool drinkIsTea[3] = {};
    bool draggingOrder = false;
    // SceneManager::pausesBegun when the drag began: a pause since then ended the drag.
    unsigned long dragPauses = 0;
    const CounterFlag cupPlaced{shop::kSlotCup};
    const CounterFlag drinkPlaced{shop::kSlotDrink};
    const CounterFlag milkAdded{shop::kSlotMilk};
    const CounterFlag creamAdded{shop::kSlotCream};
    const CounterFlag syrupAdded{shop::kSlotSyrup};
    const CounterFlag pastryAdded{shop::kSlotPastry};
    const CounterFlag coffeeInCup{shop::kSlotDrink, true};
    int placeValue[3] = {};     // worth of the customer at each place now: 10, 7, 5, 3 or 0
    int patienceStage[3] = {};  // patience counter of each place
    eng::Rect sheetRects[kSheetRectCount] = {};
    eng::SpriteBatch* characterBatch = nullptr;
    eng::SpriteBatch* bubbleBatch = nullptr;
    eng::SpriteBatch* smokeBatch = nullptr;
    eng::Sprite* customerSprites[3] = {};
    eng::Sprite* bubbleCup[3] = {};
    eng::Sprite* bubbleDrink[3] = {};
    eng::Sprite* bubbleMilk[3] = {};
    eng::Sprite* bubbleCream[3] = {};
    eng::Sprite* bubbleSyrup[3] = {};
    eng::Sprite* bubblePastry[3] = {};
    eng::Sprite* bubbles[3] = {};
    eng::Sprite* smokeSprites[3] = {};
    int looks[3] = {};  // look 1 to 10 of each place's customer, 0 before the first customer
    int customersOnScreen = 0;
    eng::SpriteBatch* counterBatch = nullptr;
    eng::Sprite* orderCup = nullptr;
    eng::Sprite* orderDrink = nullptr;
    eng::Sprite* orderMilk = nullptr;
    eng::Sprite* orderCream = nullptr;
    eng::Sprite* orderSyrup = nullptr;
    eng::Sprite* orderPastry = nullptr;
    bool waiting[3] = {};
    bool hasPastry[3] = {};
    eng::Menu* chocoBottle = nullptr;
    eng::Menu* strawBottle = nullptr;
    eng::Menu* caraBottle = nullptr;
    eng::Menu* milkCan = nullptr;
    eng::Menu* greenPitcher = nullptr;
    eng::Menu* redPitcher = nullptr;
    eng::Menu* creamBottle = nullptr;
    // The station menus of the level, by station index.
    shop::StationMenus stationMenus;

    // The three places' customers (the same nodes as customerSprites), which run each place.
    CustomerPlace* places[3] = {};
    // The order being assembled, shown by orderCup ... orderPastry.
    Counter counter;

  private:
    void fillSheetRects();
    void buildCounter();
    void buildStations();
    void shuffleStations();
    void spawnAt(int draw);
    // Serves the order on the counter to place 0, 1 or 2.
    void checkOrderAt(int place);
    // Puts the item on the counter and writes its code, unless the game is paused or the counter
    // refuses it.
    void addToCounter(int code);
    bool refusesTaps() const;
};
