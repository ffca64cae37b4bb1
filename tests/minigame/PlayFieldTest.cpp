// The catch play field: its first look, the girl's moves, spawning, catches, misses and the
// catch test's geometry.
#include <algorithm>
#include <set>

#include "MiniGameFixture.h"
#include "engine/Sprite.h"

namespace {

// Regions of the sprite sheet: she stands at the two upper belts (1 and 2) and sits at the two
// lower ones (3 and 4).
const eng::Rect kStand{278, 76, 150, 220};
const eng::Rect kSit{429, 76, 160, 185};
// The first two frames of the belt cycle, side by side in one row of the sheet.
const eng::Rect kBeltFrame1{250, 297, 248, 131};
const eng::Rect kBeltFrame2{1, 297, 248, 131};

// Counts only sprites that are direct children of the running screen, so the same images drawn
// deeper in the tree do not count. Each comparison adds 0 or 1.
int cupcakesOnLayer(const testing_support::GameDriver& driver) {
    int n = 0;
    for (const char* image : {"cake_straw.png", "cake_blue.png", "cake_choco.png"})
        for (eng::Node* node : driver.nodesWithImage(image))
            n += node->getParent() == driver.screen();
    return n;
}

}  // namespace

TEST_F(MiniGameTest, FreshFieldShowsTheGirlAtTheTopLeftWithEverythingElseHidden) {
    // At level 1 the helper's loop body never runs, so these are the plain new-run values. They
    // are set before the field is created, so that it starts from them.
    setLevelValues(1);
    EGGameplayScene* f = startField();
    ASSERT_NE(f, nullptr);

    EXPECT_EQ(f->catcherPosition, 1);
    EXPECT_EQ(f->girl->getPosition(), eng::Point(240, 200));
    EXPECT_EQ(f->girl->getTextureRect(), kStand);
    EXPECT_FALSE(f->girl->isFlipX());
    EXPECT_EQ(f->basket->getPosition(), eng::Point(178, 181));
    EXPECT_FALSE(f->basket->isFlipX());
    for (eng::Sprite* s : {f->splatTopLeft, f->splatTopRight, f->splatBottomLeft,
                           f->splatBottomRight, f->catchSprite})
        EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(eggGoal, 10);
    EXPECT_FLOAT_EQ(f->spawnGap, 1.0f);
    EXPECT_TRUE(f->fallingEggs.empty());

    // One sheet batch, drawn above the background, holding the belts, girl, basket and splats.
    EXPECT_EQ(f->sheetBatch->getZOrder(), 3);
    // Eleven is four belts, four splats, the girl, the basket and the catch sprite. A sprite added
    // to the batch changes this number.
    EXPECT_EQ(f->sheetBatch->getChildrenCount(), 11u);
    EXPECT_EQ(f->hud->getZOrder(), 35);
    EXPECT_EQ(imageItems("box.png").size(), 4u);

    EXPECT_EQ(f->beltTopRight->getRotation(), -8);
    EXPECT_TRUE(f->beltTopRight->isFlipX());
    EXPECT_FALSE(f->beltTopLeft->isFlipX());
    // The belts cycle through their four frames, 0.1 s each.
    for (eng::Sprite* belt :
         {f->beltTopLeft, f->beltTopRight, f->beltBottomLeft, f->beltBottomRight}) {
        // Exactly one action means the endless cycle was started once. The first frame must still
        // show, as less than 0.1 s has been played.
        EXPECT_EQ(belt->numberOfRunningActions(), 1);
        EXPECT_EQ(belt->getTextureRect(), kBeltFrame1);
    }
    // 0.15 s falls in the middle of the second frame's slot (0.1 to 0.2 s), so a frame of play
    // more or less does not change the result.
    driver.advance(0.15);
    EXPECT_EQ(f->beltBottomRight->getTextureRect(), kBeltFrame2);

    // Only music starts are gathered from the audio log, so the size check proves that the track
    // was started once and not again.
    std::vector<testing_support::AudioCall> music;
    for (const auto& a : driver.audio())
        if (a.op == "music") music.push_back(a);
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].name, "ZU_Background.ogg");
    EXPECT_TRUE(music[0].loop);
}

TEST_F(MiniGameTest, HudStartsWithZerosAndShowsThreeLivesWithinATenthOfASecond) {
    setLevelValues(1);
    startField();
    EGHud* h = hud();
    EXPECT_EQ(h->pointsDigits->getString(), "0");
    EXPECT_EQ(h->comboDigits->getString(), "0");
    EXPECT_EQ(h->pointsDigits->getPosition(), eng::Point(163.2f, 298));
    EXPECT_EQ(h->comboDigits->getPosition(), eng::Point(326.4f, 298));
    // Captions touch the top of the screen, whatever height the real font gives them.
    for (eng::LabelTTF* caption : {h->cupcakesCaption, h->comboCaption}) {
        // The caption's position is its centre, so half of its height is added to reach the top
        // edge. The height comes from the font and is therefore measured, not written down here.
        float top = caption->getPosition().y + caption->getContentSize().height / 2;
        EXPECT_FLOAT_EQ(top, 320);
        // Without this an empty caption of height 0 placed at 320 would pass the check above.
        EXPECT_GT(caption->getContentSize().height, 0);
    }
    EXPECT_FLOAT_EQ(h->lifeIcon1->getPosition().x, 408);
    driver.advance(0.1);
    EXPECT_TRUE(h->lifeIcon1->isVisible());
    EXPECT_TRUE(h->lifeIcon2->isVisible());
    EXPECT_TRUE(h->lifeIcon3->isVisible());
}

// One tap and the state it must leave behind: which way girl and basket face, where both are and
// which frame she shows.
struct ZoneMove {
    int zone;
    bool flipped;
    eng::Point basket, girl;
    eng::Rect frame;
};

TEST_F(MiniGameTest, EachZoneMovesAndFlipsTheGirlAndBasketAtOnce) {
    // The rows run in order on one field, each from the state the row before left. She starts at
    // belt 1, so the first row changes both side and height, and 1 to 2 changes the side alone.
    // The right-hand belts (2 and 4) flip both sprites.
    const ZoneMove moves[] = {
        {4, true, {303, 58}, {240, 100}, kSit},    {1, false, {178, 181}, {240, 200}, kStand},
        {2, true, {303, 181}, {240, 200}, kStand}, {3, false, {178, 58}, {240, 100}, kSit},
        {3, false, {178, 58}, {240, 100}, kSit},  // her own zone again: the sound replays
    };
    setLevelValues(1);
    EGGameplayScene* f = startField();
    for (const ZoneMove& m : moves) {
        SCOPED_TRACE(m.zone);
        // Emptied for each row, so that the exact comparison of the effects below sees this tap's
        // sound alone.
        driver.clearLogs();
        tapZone(m.zone);
        EXPECT_EQ(f->catcherPosition, m.zone);
        EXPECT_EQ(f->basket->isFlipX(), m.flipped);
        EXPECT_EQ(f->girl->isFlipX(), m.flipped);
        EXPECT_EQ(f->basket->getPosition(), m.basket);
        EXPECT_EQ(f->girl->getPosition(), m.girl);
        EXPECT_EQ(f->girl->getTextureRect(), m.frame);
        EXPECT_EQ(driver.effectsPlayed(), std::vector<std::string>{"ZU_girl_change_position.mp3"});
    }
}

TEST_F(MiniGameTest, PausedGameIgnoresTheZonesAndFreezesTheField) {
    setLevelValues(1);
    EGGameplayScene* f = startField();
    runUntil(5, [&] { return !f->fallingEggs.empty(); });
    ASSERT_FALSE(f->fallingEggs.empty());
    driver.tap(kPauseButton);
    ASSERT_TRUE(eng::SceneManager::get().isPaused());
    ASSERT_NE(f->hud->getChildByTag(EGHud::kPauseOverlayTag), nullptr);

    // Taken once the pause is on, so any later difference means that something still ran while the
    // game was paused.
    const eng::Point eggAt = f->fallingEggs.front()->getPosition();
    const float clock = f->spawnClock;
    driver.clearLogs();
    // The last tap is on zone 4, so a tap that got through would leave her away from belt 1. A tap
    // on her own zone 1 would show up as a sound.
    for (int zone = 1; zone <= 4; ++zone) tapZone(zone);
    driver.advance(1.0);
    EXPECT_EQ(f->catcherPosition, 1);
    EXPECT_EQ(f->basket->getPosition(), eng::Point(178, 181));
    EXPECT_TRUE(driver.effectsPlayed().empty());
    EXPECT_EQ(f->fallingEggs.front()->getPosition(), eggAt);
    // Compared exactly, without a tolerance: not even one tick may reach the clock.
    EXPECT_EQ(f->spawnClock, clock);
    for (const auto& a : driver.audio()) EXPECT_NE(a.op, "pauseMusic") << "the music plays on";

    // A second tap on the pause button adds no second overlay.
    driver.tap(kPauseButton);
    // Counted over all children, because getChildByTag returns a single node and would not reveal
    // a duplicate.
    int overlays = 0;
    for (const auto& child : f->hud->getChildren())
        overlays += child->getTag() == EGHud::kPauseOverlayTag;
    EXPECT_EQ(overlays, 1);

    tapImage("button_resume.png");
    EXPECT_FALSE(eng::SceneManager::get().isPaused());
    EXPECT_EQ(f->hud->getChildByTag(EGHud::kPauseOverlayTag), nullptr);
    driver.frames(1);
    EXPECT_NE(f->fallingEggs.front()->getPosition(), eggAt);
}

TEST_F(MiniGameTest, LevelOneNeverHasTwoCupcakesOnTheBeltsNorOneBeltTwiceInARow) {
    setLevelValues(1);
    // Raises the goal, which is 10 by default, before the field is made. Otherwise the level would
    // be won after ten catches, long before the thirty spawns this test needs.
    eggGoalIncrease = 100;  // a long level
    EGGameplayScene* f = startField();
    std::vector<eng::Ref<eng::Sprite>> seen;  // held, so a new cupcake never reuses an address
    std::vector<long> spawnFrames;
    std::vector<int> belts;
    size_t most = 0;
    // Called after every played frame. A cupcake not yet in `seen` is new, and its frame and belt
    // are noted at the same index of the two lists.
    auto watch = [&] {
        most = std::max(most, f->fallingEggs.size());
        for (const auto& egg : f->fallingEggs) {
            if (std::find(seen.begin(), seen.end(), egg) != seen.end()) continue;
            seen.push_back(egg);
            spawnFrames.push_back(eng::SceneManager::get().frame());
            belts.push_back(beltOf(egg.get()));
        }
    };
    catchEverything(
        120, [&] { return belts.size() >= 30; }, watch);

    ASSERT_GE(belts.size(), 30u);
    EXPECT_EQ(most, 1u);
    // A miss sets lastBelt back to 0, after which the same belt may come again. The comparison of
    // neighbours below therefore needs a run without a miss.
    EXPECT_EQ(eggLives, 3);
    for (size_t i = 1; i < belts.size(); ++i) {
        EXPECT_NE(belts[i], belts[i - 1]) << "spawn " << i;
        // The spawn clock counts 0.1 s ticks; the tick of the spawn frame may follow the spawn.
        EXPECT_GE(spawnFrames[i] - spawnFrames[i - 1], 54) << "spawn " << i;
    }
    // The fixture's fixed seed gives the same random sequence on each run, so this does not fail
    // by chance.
    std::set<int> used(belts.begin(), belts.end());
    EXPECT_EQ(used.size(), 4u);
}

TEST_F(MiniGameTest, CupcakeCaughtDuringItsDropScoresWithoutASplat) {
    setLevelValues(1);
    EGGameplayScene* f = startField();
    ASSERT_TRUE(runUntil(5, [&] { return !f->fallingEggs.empty(); }));
    const int belt = beltOf(f->fallingEggs.front().get());
    if (belt != 1) tapZone(belt);
    // Drops the sound of her move, so that the landing sound is the only effect left to compare.
    driver.clearLogs();
    ASSERT_TRUE(runUntil(5, [&] { return f->eggsCaught == 1; }));

    EXPECT_TRUE(f->fallingEggs.empty());
    EXPECT_EQ(cupcakesOnLayer(driver), 0);
    EXPECT_EQ(eggPoints, 1);
    EXPECT_EQ(eggCombo, 1);
    EXPECT_EQ(eggLives, 3);
    EXPECT_EQ(f->hud->pointsDigits->getString(), "1");
    EXPECT_EQ(f->hud->comboDigits->getString(), "1");
    EXPECT_EQ(f->eggsOnBelts, 0);
    EXPECT_TRUE(f->catchSprite->isVisible());
    // By belt number less one; each point is 40 above the basket's place at that belt, such as 181
    // + 40 = 221.
    const eng::Point catchShown[] = {{178, 221}, {303, 221}, {178, 98}, {303, 98}};
    EXPECT_EQ(f->catchSprite->getPosition(), catchShown[belt - 1]);
    EXPECT_EQ(driver.effectsPlayed(), std::vector<std::string>{"ZU_land_in_basket.mp3"});

    // Its path was stopped: the drop's end never comes, so no miss follows.
    driver.advance(3.0);
    EXPECT_EQ(eggLives, 3);
    EXPECT_EQ(count(driver.effectsPlayed(), "ZU_splat.m4a"), 0);
    for (eng::Sprite* s :
         {f->splatTopLeft, f->splatTopRight, f->splatBottomLeft, f->splatBottomRight})
        EXPECT_FALSE(s->isVisible());
    // The catch animation lasts 0.8 s and hides the sprite at its end.
    EXPECT_FALSE(f->catchSprite->isVisible());
}

TEST_F(MiniGameTest, MissClearsEveryBeltCostsALifeAndPausesSpawningForTwoSeconds) {
    setLevelValues(4);  // up to four cupcakes at once
    // Not zero, so that the reset by the miss can be seen.
    eggCombo = 7;
    EGGameplayScene* f = startField();
    ASSERT_TRUE(runUntil(5, [&] { return !f->fallingEggs.empty(); }));
    // Belt and flavour are both packed in the tag, three tags to a belt: tag 8 gives belt 7 / 3 +
    // 1 = 3 and flavour 7 % 3 = 1. They are read now because the miss removes the cupcake.
    const int belt = beltOf(f->fallingEggs.front().get());
    const int flavour = (f->fallingEggs.front()->getTag() - 1) % 3;
    // Steps to the next belt and wraps around: 1 gives 2, and 4 gives 1. The result never equals
    // `belt`.
    tapZone(belt % 4 + 1);  // stand anywhere but there

    size_t onBeltsBefore = 0;
    ASSERT_TRUE(runUntil(6, [&] {
        // Overwritten on every frame until the life is lost, so it keeps the count from the last
        // frame before the miss.
        if (eggLives == 3) onBeltsBefore = f->fallingEggs.size();
        return eggLives < 3;
    }));
    // With a single cupcake the test could not tell clearing every belt from removing the one that
    // fell.
    EXPECT_GE(onBeltsBefore, 2u) << "other cupcakes were on the belts";
    // The life is seen to go first; this frame lets the field and the HUD finish before the
    // checks.
    driver.frames(1);

    EXPECT_TRUE(f->fallingEggs.empty());
    EXPECT_EQ(cupcakesOnLayer(driver), 0);
    EXPECT_FALSE(f->missPending);
    EXPECT_EQ(eggLives, 2);
    EXPECT_EQ(eggCombo, 0);
    EXPECT_EQ(f->hud->comboDigits->getString(), "0");
    EXPECT_FALSE(f->hud->lifeIcon3->isVisible());
    EXPECT_EQ(f->eggsCaught, 0);
    EXPECT_EQ(count(driver.effectsPlayed(), "ZU_splat.m4a"), 1);
    EXPECT_FALSE(f->isScheduled(&EGGameplayScene::gameLoop));
    EXPECT_FALSE(f->isScheduled(&EGGameplayScene::gameLoop2));
    EXPECT_FALSE(f->isScheduled(&EGGameplayScene::eggTimer));

    eng::Sprite* splats[] = {f->splatTopLeft, f->splatTopRight, f->splatBottomLeft,
                             f->splatBottomRight};
    // Indexed by flavour, while the splat sprites above are indexed by belt.
    const eng::Rect splatFrames[] = {{142, 1, 75, 68}, {1, 1, 65, 74}, {67, 1, 74, 71}};
    eng::Sprite* splat = splats[belt - 1];
    EXPECT_TRUE(splat->isVisible());
    EXPECT_EQ(splat->getTextureRect(), splatFrames[flavour]);

    // This wait and the 0.2 s one below bracket the two-second pause: about 1.87 s after the miss
    // the splat still shows, and about 2.07 s after it the splat is gone.
    driver.advance(1.85);
    EXPECT_TRUE(splat->isVisible());
    EXPECT_TRUE(f->fallingEggs.empty()) << "nothing spawns during the pause";
    driver.advance(0.2);
    EXPECT_FALSE(splat->isVisible());
    EXPECT_TRUE(f->isScheduled(&EGGameplayScene::gameLoop));
    EXPECT_TRUE(f->isScheduled(&EGGameplayScene::gameLoop2));
    EXPECT_TRUE(f->isScheduled(&EGGameplayScene::eggTimer));
    EXPECT_EQ(f->eggsOnBelts, 0);
    EXPECT_EQ(f->lastBelt, 0) << "any belt may come first";
    EXPECT_TRUE(runUntil(3, [&] { return !f->fallingEggs.empty(); }));
    // The log was never cleared, so this covers the whole test: the cupcakes swept off the other
    // belts made no splat sound.
    EXPECT_EQ(count(driver.effectsPlayed(), "ZU_splat.m4a"), 1);
}

TEST_F(MiniGameTest, PausingDuringTheMissPauseDelaysItsEnd) {
    setLevelValues(1);
    EGGameplayScene* f = startField();
    ASSERT_TRUE(runUntil(5, [&] { return !f->fallingEggs.empty(); }));
    tapZone(beltOf(f->fallingEggs.front().get()) % 4 + 1);
    // Stops at whichever sign of the miss comes first.
    ASSERT_TRUE(runUntil(6, [&] { return f->missPending || eggLives < 3; }));
    driver.advance(1.0);
    driver.tap(kPauseButton);  // two frames of play, then paused
    // Longer than the whole miss pause: a timer that ran on while the game was paused would have
    // restarted spawning by now.
    driver.advance(3.0);
    tapImage("button_resume.png");
    EXPECT_FALSE(f->isScheduled(&EGGameplayScene::gameLoop)) << "still in the miss pause";
    // Together with the second played before the pause and the frames of the taps, this passes two
    // seconds of play.
    driver.advance(1.0);
    EXPECT_TRUE(f->isScheduled(&EGGameplayScene::gameLoop));
}

TEST_F(MiniGameTest, MissAtOneLifeEndsTheRunAfterTheSplat) {
    setLevelValues(1);
    // Changes like this go after setLevelValues, which sets the run up afresh, and before
    // startField, so that the field is built with them.
    eggLives = 1;
    eggPoints = 12;
    // The saved score of 40 differs from the 12 points of this run, so the checks at the end can
    // tell which number went where.
    eng::SettingsStore::get().setInteger("egLevelSave", 3);
    eng::SettingsStore::get().setInteger("egScoreSave", 40);
    EGGameplayScene* f = startField();
    ASSERT_TRUE(runUntil(5, [&] { return !f->fallingEggs.empty(); }));
    tapZone(beltOf(f->fallingEggs.front().get()) % 4 + 1);
    ASSERT_TRUE(runUntil(6, [&] { return eggLives == 0; }));
    driver.frames(1);
    EXPECT_FALSE(f->hud->lifeIcon1->isVisible());
    EXPECT_FALSE(comingFromGameOver);

    driver.advance(1.9);
    EXPECT_EQ(driver.screenClass(), "EGGameplayScene");
    EXPECT_FALSE(f->hud->lifeIcon1->isVisible());
    driver.advance(0.2);
    // The field has left the stage, so `f` must not be used from here on.
    EXPECT_EQ(driver.screenClass(), "EGGameOver");
    EXPECT_TRUE(comingFromGameOver);
    EXPECT_EQ(count(driver.hostMethods(), "hideMoPub"), 1);
    EXPECT_EQ(count(driver.effectsPlayed(), "Game_Over.mp3"), 1);
    bool musicStopped = false;
    for (const auto& a : driver.audio()) musicStopped |= a.op == "stopMusic";
    EXPECT_TRUE(musicStopped);

    // Three seconds later the saved run is dropped and the table enters the score.
    driver.advance(3.1);
    // The default of -1 tells a stored 0 from a missing key. Only the level is zeroed to drop the
    // run; the saved score stays at 40.
    EXPECT_EQ(eng::SettingsStore::get().getInteger("egLevelSave", -1), 0);
    EXPECT_EQ(eng::SettingsStore::get().getInteger("egScoreSave", -1), 40);
    EXPECT_EQ(driver.screenClass(), "EGHighScores");
    EXPECT_EQ(eng::SettingsStore::get().getInteger("egHighScore1Save", -1), 12);
}

// Not reachable by play, since spawns are at least a spawn gap apart, but two cupcakes that
// reach their drop points in one frame must end the pause once.
TEST_F(MiniGameTest, TwoSplatsInOneFrameEndTheRunOnce) {
    setLevelValues(1);
    eggLives = 2;
    EGGameplayScene* f = startField();
    // Bottom left, out of reach of the two top cupcakes, so both must fall.
    tapZone(3);
    // Both are added by direct calls with no frame in between, so their paths start together and
    // end in the same frame.
    f->addTopLeftEgg();
    f->addTopRightEgg();
    ASSERT_TRUE(runUntil(6, [&] { return eggLives < 2; }));
    // The wait stops at the first frame with fewer than 2 lives, so reading 0 here proves that
    // both lives went in one frame.
    EXPECT_EQ(eggLives, 0);
    EXPECT_TRUE(f->splatTopLeft->isVisible());
    EXPECT_TRUE(f->splatTopRight->isVisible());
    driver.advance(2.2);
    EXPECT_EQ(driver.screenClass(), "EGGameOver");
    EXPECT_EQ(count(driver.effectsPlayed(), "Game_Over.mp3"), 1);
    EXPECT_EQ(count(driver.hostMethods(), "hideMoPub"), 1);
}

TEST_F(MiniGameTest, TwoSplatsInOneFrameHideBothAndRestartSpawning) {
    setLevelValues(1);
    EGGameplayScene* f = startField();
    tapZone(3);
    f->addTopLeftEgg();
    f->addTopRightEgg();
    ASSERT_TRUE(runUntil(6, [&] { return eggLives < 3; }));
    // 3 - 2 = 1: each splat costs a life, and the run goes on.
    EXPECT_EQ(eggLives, 1);
    driver.advance(2.2);
    EXPECT_FALSE(f->splatTopLeft->isVisible());
    EXPECT_FALSE(f->splatTopRight->isVisible());
    EXPECT_TRUE(f->isScheduled(&EGGameplayScene::gameLoop));
    EXPECT_TRUE(runUntil(3, [&] { return !f->fallingEggs.empty(); }));
}

struct CatchAreaRow {
    int position;
    float fromX, toX, fromY, toY;
};

TEST_F(MiniGameTest, CatchAreaIsTheLowerLeftQuarterOfTheBasket) {
    // The basket's position is its centre and forms the area's upper right corner. At belt 2 that
    // is (303, 181), and the area reaches 60.5 left and 23 down, to 242.5 and 158. She starts at
    // belt 1, so with this order every tap moves her.
    const CatchAreaRow rows[] = {
        {2, 242.5f, 303, 158, 181},
        {3, 117.5f, 178, 35, 58},
        {4, 242.5f, 303, 35, 58},
        {1, 117.5f, 178, 158, 181},
    };
    setLevelValues(1);
    EGGameplayScene* f = startField();
    for (const CatchAreaRow& row : rows) {
        SCOPED_TRACE(row.position);
        tapZone(row.position);
        const eng::Rect area = f->catchArea();
        EXPECT_FLOAT_EQ(area.minX(), row.fromX);
        EXPECT_FLOAT_EQ(area.maxX(), row.toX);
        EXPECT_FLOAT_EQ(area.minY(), row.fromY);
        EXPECT_FLOAT_EQ(area.maxY(), row.toY);
    }
}

// One placement of a cupcake and whether it must count as a catch. `place` is a function because
// area and size are known only once the field and its cupcake exist.
struct EdgeCase {
    const char* name;
    // Where the cupcake's item box sits, from the catch area and the cupcake's size.
    eng::Point (*place)(const eng::Rect& area, eng::Size egg);
    bool caught;
};

TEST_F(MiniGameTest, ItemBoxTouchingTheCatchAreaAlongAnEdgeIsCaught) {
    // The item box is a third of the cupcake's width and height, set in its lower left corner. The
    // cases put one edge of it exactly on an edge of the area, which must count as a catch, or one
    // point beyond, which must not.
    const EdgeCase cases[] = {
        {"box left on area right",
         [](const eng::Rect& a, eng::Size s) {
             // Here the box's left edge is the cupcake's left edge, half a width from its centre.
             // The height puts the box bottom on the area's bottom, so only x decides.
             return eng::Point(a.maxX() + s.width / 2, a.minY() + s.height / 2);
         },
         true},
        {"one point right of it",
         [](const eng::Rect& a, eng::Size s) {
             return eng::Point(a.maxX() + 1 + s.width / 2, a.minY() + s.height / 2);
         },
         false},
        {"box bottom on area top",
         [](const eng::Rect& a, eng::Size s) {
             return eng::Point(a.minX() + s.width / 2, a.maxY() + s.height / 2);
         },
         true},
        {"one point above it",
         [](const eng::Rect& a, eng::Size s) {
             return eng::Point(a.minX() + s.width / 2, a.maxY() + 1 + s.height / 2);
         },
         false},
        {"box right on area left",
         [](const eng::Rect& a, eng::Size s) {
             // For a width of 30 the centre is at minX + 15 - 10, so the cupcake's left edge is at
             // minX - 10 and the box, 10 wide, ends exactly at minX.
             return eng::Point(a.minX() + s.width / 2 - s.width / 3, a.minY() + s.height / 2);
         },
         true},
        {"box top on area bottom",
         [](const eng::Rect& a, eng::Size s) {
             return eng::Point(a.minX() + s.width / 2, a.minY() + s.height / 2 - s.height / 3);
         },
         true},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets new run values and a new field, so eggsCaught counts from 0.
        setLevelValues(1);
        EGGameplayScene* f = startField();
        // Keeps the field from adding cupcakes of its own. The catch test still runs with both
        // loops off, and the cases that expect a catch rely on that.
        f->unschedule(&EGGameplayScene::gameLoop);
        f->unschedule(&EGGameplayScene::gameLoop2);
        // A belt 3 cupcake while she stands at belt 1: the catch depends on where the boxes are,
        // not on the belt.
        f->addBottomLeftEgg();
        eng::Sprite* egg = f->fallingEggs.back().get();
        // Without this its path would move it away from the spot set below before the catch test
        // sees it.
        egg->stopAllActions();
        egg->setPosition(c.place(f->catchArea(), egg->getContentSize()));
        driver.frames(1);
        EXPECT_EQ(f->eggsCaught, c.caught ? 1 : 0);
        EXPECT_EQ(f->fallingEggs.empty(), c.caught);
    }
}
