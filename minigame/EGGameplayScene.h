// The mini-game's play field: four belts bring cupcakes down from the corners, and the player
// taps one of four invisible zones to move the girl and her basket to a belt's end. A cupcake
// that drops while she waits there is caught; one that drops elsewhere splats, clears the belts,
// costs a life and pauses spawning for two seconds.
//
// Belts, catcher positions and splat places share one numbering: 1 top-left, 2 top-right,
// 3 bottom-left, 4 bottom-right.
#pragma once

#include <array>
#include <vector>

#include "common/Screen.h"
#include "engine/Actions.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

class EGBelt;
class EGCatcher;
class EGHud;

class EGGameplayScene : public eng::Layer, public ScreenInput {
  public:
    static constexpr const char* kScreenClass = "EGGameplayScene";
    static constexpr const char* kSheetFile = "coffeegirl.png";

    static eng::Ref<EGGameplayScene> create() { return createScreen<EGGameplayScene>(); }
    static eng::Ref<eng::Scene> scene() { return createScreenScene<EGGameplayScene>(); }
    ~EGGameplayScene() override = default;

    bool init() override;
    bool onBack() override;
    bool onPauseKey() override;
    // The per-frame catch test.
    void update(float dt) override;
    void onExit() override;

    // The handler of the four tap zones: moves the girl to the position the zone's item carries.
    virtual void moveToZone(eng::MenuItem* zone);
    // The same for one zone each.
    virtual void moveToTopLeft(eng::MenuItem* sender);
    virtual void moveToTopRight(eng::MenuItem* sender);
    virtual void moveToBottomLeft(eng::MenuItem* sender);
    virtual void moveToBottomRight(eng::MenuItem* sender);
    virtual void eggCaught();
    virtual void eggMissed();
    virtual void addEggToScene();
    virtual void addTopLeftEgg();
    virtual void addTopRightEgg();
    virtual void addBottomLeftEgg();
    virtual void addBottomRightEgg();
    virtual void playStandAnim();
    virtual void playSitAnim();
    virtual void gameLoop(float dt);
    virtual void gameLoop2(float dt);
    virtual void removeEgg(eng::Node* egg);
    virtual void winUpdate(float dt);
    virtual void eggTimer(float dt);
    virtual void fallUpdate(float dt);
    virtual void hideTlSplat(float dt);
    virtual void hideTrSplat(float dt);
    virtual void hideBlSplat(float dt);
    virtual void hideBrSplat(float dt);
    virtual void hideCatch();
    virtual void playCatchAnim();
    virtual void goToGameOver();
    virtual void restartTimers();
    virtual void playBeltAnims();

    // The lower-left quarter of the basket, where a cupcake has to land to be caught.
    eng::Rect catchArea() const;
    // The part of a cupcake that has to reach the catch area: its lower-left third.
    static eng::Rect itemBox(const eng::Node* egg);
    // Period of the second spawn timer for a given period of the first.
    static float secondSpawnInterval(float spawnSpeed);

    EGHud* hud = nullptr;
    int eggsCaught = 0;
    eng::SpriteBatch* sheetBatch = nullptr;
    eng::Sprite* basket = nullptr;
    eng::Sprite* girl = nullptr;
    eng::Sprite* beltTopLeft = nullptr;
    eng::Sprite* beltTopRight = nullptr;
    eng::Sprite* beltBottomLeft = nullptr;
    eng::Sprite* beltBottomRight = nullptr;
    eng::Sprite* catchSprite = nullptr;
    std::array<eng::Rect, 8> catchFrames{};
    eng::Rect standFrame;
    eng::Rect sitFrame;
    eng::Rect basketFrame;
    std::array<eng::Rect, 4> beltFrames{};
    // Strawberry, blue, chocolate.
    std::array<eng::Rect, 3> splatFrames{};
    eng::Ref<eng::Animation> catchAnimation;
    int catcherPosition = 0;
    // Cupcakes still on their paths; the list keeps each one alive.
    std::vector<eng::Ref<eng::Sprite>> fallingEggs;
    eng::Sprite* splatTopLeft = nullptr;
    eng::Sprite* splatBottomLeft = nullptr;
    eng::Sprite* splatTopRight = nullptr;
    eng::Sprite* splatBottomRight = nullptr;
    int eggsOnBelts = 0;
    int lastBelt = 0;
    float spawnClock = 0;
    float spawnGap = 0;
    bool missPending = false;
    // The four belts (the same nodes as beltTopLeft ... beltBottomRight), each with its splat and
    // its miss pause, and the girl with her basket (the same node as basket).
    EGBelt* belts[4] = {};
    EGCatcher* catcher = nullptr;

    // A miss pause has ended on belt 1 to 4: once no other belt's pause runs, the spawning starts
    // again, or the run ends when no life is left.
    void endMissPause(int belt);
    // Whether a belt's pause after a miss still runs.
    bool missPauseRunning() const;

  private:
    void moveCatcher(int position);
    void spawnEgg(int belt);
    void tryToSpawn();
    void forgetEgg(eng::Node* egg);
};
