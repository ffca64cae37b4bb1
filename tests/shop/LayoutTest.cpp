// What a level is built from: the stations by level and difficulty, the hard-mode arrangements,
// the background by shop type, the layers of the shop and the served customers' exit paths.
#include <algorithm>
#include <cmath>
#include <set>

#include "ShopFixture.h"
#include "shop/ShopLayout.h"

namespace {

// The station pictures that the levels below can show. shownStations looks for all of them, so a
// station that should not be there is caught as well as one that is missing; a new picture has to
// be added here or it goes unnoticed.
const std::vector<std::string> kAllStations = {
    "zu_shelf_cupcake.png", "zu_shelf_top.png", "zu_shelf_lemon.png",   "zu_shelf_mid.png",
    "zu_shelf_bot.png",     "whip_bottle.png",  "bottle_chocolate.png", "bottle_berry.png",
    "bottle_caramel.png",   "machine_left.png", "machine_right.png",    "milkcan.png",
    "pitcher_green.png",    "pitcher_red.png",  "cups_stack.png",       "ob_trash.png",
};

// Stations expected in each case below, whatever the level or difficulty.
const std::set<std::string> kAlways = {"machine_left.png", "machine_right.png", "milkcan.png",
                                       "cups_stack.png", "ob_trash.png"};

std::set<std::string> with(std::set<std::string> base, std::initializer_list<const char*> more) {
    for (const char* m : more) base.insert(m);
    return base;
}

}  // namespace

struct StationSet {
    const char* name;
    int level;
    bool hard;
    std::set<std::string> expected;
};

void PrintTo(const StationSet& c, std::ostream* os) {
    *os << c.name;
}

class StationSetTest : public ShopTest, public ::testing::WithParamInterface<StationSet> {
  protected:
    // Asks for menu items by picture, at most one for each; a doubled station fails here, as the
    // set alone would hide it.
    std::set<std::string> shownStations() {
        std::set<std::string> shown;
        for (const std::string& file : kAllStations) {
            auto items = stationItems(file);
            EXPECT_LE(items.size(), 1u) << file;
            if (!items.empty()) shown.insert(file);
        }
        return shown;
    }
};

TEST_P(StationSetTest, ShowsTheStationsOfItsLevel) {
    const StationSet& c = GetParam();
    // Normal level 1 goes through startNormal, the other cases through continueAtLevel, so both
    // ways into a shop are covered.
    if (c.level == 1 && !c.hard)
        startNormal();
    else
        continueAtLevel(c.level, c.hard);
    EXPECT_EQ(shownStations(), c.expected);
}

// The shelf pictures change with the choice of pastries: zu_shelf_cupcake.png alone at levels 2 to
// 4, a top and a lemon shelf at 7, 9 and 10, and top, mid and bot at normal level 11. Hard level 1
// starts with the same full set as normal level 11.
INSTANTIATE_TEST_SUITE_P(
    Levels, StationSetTest,
    ::testing::Values(
        StationSet{"NormalLevel1", 1, false, kAlways},
        StationSet{"NormalLevel2", 2, false, with(kAlways, {"zu_shelf_cupcake.png"})},
        StationSet{"NormalLevel3", 3, false,
                   with(kAlways, {"zu_shelf_cupcake.png", "whip_bottle.png"})},
        StationSet{
            "NormalLevel4", 4, false,
            with(kAlways, {"zu_shelf_cupcake.png", "whip_bottle.png", "bottle_chocolate.png"})},
        StationSet{"NormalLevel7", 7, false,
                   with(kAlways, {"zu_shelf_top.png", "zu_shelf_lemon.png", "whip_bottle.png",
                                  "bottle_chocolate.png", "pitcher_red.png"})},
        StationSet{"NormalLevel9", 9, false,
                   with(kAlways, {"zu_shelf_top.png", "zu_shelf_lemon.png", "whip_bottle.png",
                                  "bottle_chocolate.png", "bottle_berry.png", "pitcher_red.png",
                                  "pitcher_green.png"})},
        StationSet{"NormalLevel10", 10, false,
                   with(kAlways, {"zu_shelf_top.png", "zu_shelf_lemon.png", "whip_bottle.png",
                                  "bottle_chocolate.png", "bottle_berry.png", "bottle_caramel.png",
                                  "pitcher_red.png", "pitcher_green.png"})},
        StationSet{"NormalLevel11", 11, false,
                   with(kAlways, {"zu_shelf_top.png", "zu_shelf_mid.png", "zu_shelf_bot.png",
                                  "whip_bottle.png", "bottle_chocolate.png", "bottle_berry.png",
                                  "bottle_caramel.png", "pitcher_red.png", "pitcher_green.png"})},
        StationSet{"HardLevel1", 1, true,
                   with(kAlways, {"zu_shelf_top.png", "zu_shelf_mid.png", "zu_shelf_bot.png",
                                  "whip_bottle.png", "bottle_chocolate.png", "bottle_berry.png",
                                  "bottle_caramel.png", "pitcher_red.png", "pitcher_green.png"})}),
    [](const ::testing::TestParamInfo<StationSet>& p) { return std::string(p.param.name); });

TEST_F(ShopTest, NormalLevelOneStationsShowWhereTheyShould) {
    startNormal();
    // centre is where the picture lies on screen, while z belongs to the menu around it; each
    // station is an item in a menu of its own, and that menu is a child of the shop.
    struct Where {
        const char* file;
        eng::Point centre;
        int z;
    };
    for (const Where& w :
         {Where{"cups_stack.png", {460, 133}, 3}, Where{"machine_left.png", {330, 148.5f}, 3},
          Where{"machine_right.png", {400, 148}, 3}, Where{"milkcan.png", {310, 85}, 10},
          Where{"ob_trash.png", {50, 30}, 3}}) {
        auto items = stationItems(w.file);
        ASSERT_EQ(items.size(), 1u) << w.file;
        const eng::Point c = testing_support::GameDriver::worldCentre(items[0]);
        EXPECT_NEAR(c.x, w.centre.x, 0.01) << w.file;
        EXPECT_NEAR(c.y, w.centre.y, 0.01) << w.file;
        EXPECT_EQ(items[0]->getParent()->getParent(), shop()) << "one menu per station";
        EXPECT_EQ(items[0]->getParent()->getZOrder(), w.z) << w.file;
    }
}

// Hard levels draw the bottle arrangement, then the container arrangement, from the game's random
// sequence while the shop is built; each seed gives one pair.
class HardShuffleTest : public ShopTest, public ::testing::WithParamInterface<long> {};

TEST_P(HardShuffleTest, PlacesTheStationsByTheDrawnArrangements) {
    // Reads the two draws ahead and then seeds again, so that startHard meets the same sequence.
    // The bottles' draw must come first and the containers' next, with no other draw before or
    // between them; 6 and 24 are the numbers of orders of three bottles and of four containers.
    srand48(GetParam());
    const int expectedBottles = int(lrand48() % 6);
    const int expectedContainers = int(lrand48() % 24);
    srand48(GetParam());
    startHard();
    EXPECT_EQ(bottles, expectedBottles);
    EXPECT_EQ(containers, expectedContainers);

    const auto centreOf = [&](const char* file) {
        auto items = stationItems(file);
        EXPECT_EQ(items.size(), 1u) << file;
        // A missing station gives a default point, so the test reports the failure and goes on
        // instead of indexing an empty list.
        return items.empty() ? eng::Point{} : testing_support::GameDriver::worldCentre(items[0]);
    };
    // Position of the menu, which is what the layout tables hold; the picture itself is drawn at
    // an offset from it.
    const auto menuOf = [&](const char* file) {
        auto items = stationItems(file);
        return items.empty() ? eng::Point{} : items[0]->getParent()->getPosition();
    };

    // The bottles stand at the table's positions, in three distinct slots shown 60 right and
    // 40 up of them.
    const char* const bottleFiles[3] = {"bottle_chocolate.png", "bottle_berry.png",
                                        "bottle_caramel.png"};
    std::set<float> bottleSlots;
    for (int slot = 0; slot < 3; ++slot) {
        // The table names the syrup standing in each slot, and its number serves as the index, so
        // bottleFiles must keep the order chocolate, berry, caramel.
        const int syrup = static_cast<int>(shop::bottles[bottles][slot]);
        EXPECT_EQ(menuOf(bottleFiles[syrup]), eng::Point(shop::bottleX[slot], 138));
        const eng::Point c = centreOf(bottleFiles[syrup]);
        EXPECT_NEAR(c.y, 178, 0.01);
        bottleSlots.insert(c.x);
    }
    EXPECT_EQ(bottleSlots, (std::set<float>{150, 205, 260}));

    // The four containers stand in four distinct slots centred near x 310, 360, 410, 460.
    const shop::ContainerRow& row = shop::containers[containers];
    const std::pair<const char*, shop::Position> placed[4] = {
        {"milkcan.png", row.milkCan},
        {"pitcher_green.png", row.greenPitcher},
        {"pitcher_red.png", row.redPitcher},
        {"whip_bottle.png", row.creamBottle}};
    std::set<int> slots;
    for (const auto& [file, at] : placed) {
        EXPECT_EQ(menuOf(file), eng::Point(at.x, at.y)) << file;
        const eng::Point c = centreOf(file);
        // Takes the nearest slot, as a container may stand up to 5 off the even spacing: a centre
        // at 365 gives 55 / 50 = 1.1, so slot 1, whose mark is 360, and the 5 left over is just
        // within the 5.01 allowed.
        const int slot = int(std::lround((c.x - 310) / 50));
        EXPECT_NEAR(c.x, 310 + 50 * slot, 5.01) << file;
        EXPECT_NEAR(c.y, 84, 1.01) << file;
        slots.insert(slot);
    }
    // Four containers yield four different slot numbers only if no two share a slot; a slot
    // outside 0 to 3 would fail too.
    EXPECT_EQ(slots, (std::set<int>{0, 1, 2, 3}));
}

// The end of Range is not included, so the seeds are 1 to 40. They reach at most 40 of the 6 * 24
// = 144 pairs, which is why the table test below goes through the rows without drawing them.
INSTANTIATE_TEST_SUITE_P(Seeds, HardShuffleTest, ::testing::Range(1L, 41L));

TEST(ShopLayoutTable, ContainerRowsHoldTheirExactSlots) {
    // The odd slots: 395 for a pitcher, 400 for the milk can, 415 for the cream in row 8 only.
    EXPECT_EQ(shop::containers[1].redPitcher.x, 395);
    EXPECT_EQ(shop::containers[8].milkCan.x, 400);
    EXPECT_EQ(shop::containers[8].creamBottle.x, 415);
    EXPECT_EQ(shop::containers[13].creamBottle.x, 410);
    EXPECT_EQ(shop::containers[23].greenPitcher.x, 395);
    EXPECT_EQ(shop::containers[23].creamBottle.x, 310);
    // The 24 rows are the 24 orders of the four containers: no two rows alike.
    std::set<std::vector<float>> rows;
    // Rows are compared by their x values alone, in the fixed order milk can, green, red, cream. A
    // set drops duplicates, so a repeated row would leave fewer than 4 * 3 * 2 * 1 = 24 entries.
    for (const shop::ContainerRow& r : shop::containers)
        rows.insert({r.milkCan.x, r.greenPitcher.x, r.redPitcher.x, r.creamBottle.x});
    EXPECT_EQ(rows.size(), 24u);
    std::set<std::vector<int>> bottleRows;
    for (const auto& r : shop::bottles) bottleRows.insert({int(r[0]), int(r[1]), int(r[2])});
    EXPECT_EQ(bottleRows.size(), 6u);
}

struct Background {
    int shopType;
    const char* image;
};

void PrintTo(const Background& b, std::ostream* os) {
    *os << b.image;
}

class BackgroundTest : public ShopTest, public ::testing::WithParamInterface<Background> {};

TEST_P(BackgroundTest, ShowsTheBackgroundOfItsShopType) {
    // Level and difficulty stay the same, so the picture can differ through the shop type alone.
    continueAtLevel(2, false, GetParam().shopType);
    auto found = driver.nodesWithImage(GetParam().image);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->getPosition(), shop::kBackgroundCentre);
    EXPECT_EQ(found[0]->getZOrder(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    ShopTypes, BackgroundTest,
    ::testing::Values(Background{1, "zu_bg_shop1.png"}, Background{2, "bg_beach_iphone.png"},
                      Background{3, "zu_bg_shop2.png"}, Background{4, "bg_jgarden_iphone.png"},
                      Background{5, "zu_bg_shop3.png"}, Background{6, "bg_sing_iphone.png"},
                      Background{7, "zu_bg_shop4.png"}, Background{8, "zu_bg_shop5.png"}));

TEST(ShopLayoutTable, UnexpectedShopTypesShowTheLastBackground) {
    // 8 is the last listed type and has this background as its own; 0, 9, -1 and 1000 are outside
    // the list and must fall back to it.
    for (int type : {0, 8, 9, -1, 1000})
        EXPECT_STREQ(shop::shopBackground(type), "zu_bg_shop5.png");
}

TEST_F(ShopTest, LevelIsLayeredCounterOverCustomersUnderTheHud) {
    startNormal();
    GameplayScene* s = shop();
    // Higher z draws later and so on top. The customers at 1 lie lowest here, the counter picture
    // at 2 covers them, and the bubbles at 5 and the smoke at 15 come above it; counterBatch at 36
    // is one above the HUD at 35.
    EXPECT_EQ(s->hud->getZOrder(), 35);
    EXPECT_EQ(s->counterBatch->getZOrder(), 36);
    EXPECT_EQ(s->smokeBatch->getZOrder(), 15);
    EXPECT_EQ(s->characterBatch->getZOrder(), 1);
    EXPECT_EQ(s->bubbleBatch->getZOrder(), 5);
    auto counter = driver.nodesWithImage("ob_counter.png");
    ASSERT_EQ(counter.size(), 1u);
    EXPECT_EQ(counter[0]->getAnchorPoint(), eng::Point(0, 0));
    EXPECT_EQ(counter[0]->getScaleY(), 1.08f);
    EXPECT_EQ(counter[0]->getZOrder(), 2);
    // The customers' batch comes after the background at the same z, so it draws above it.
    const auto& children = s->getChildren();
    const auto at = [&](const eng::Node* n) {
        return std::find_if(children.begin(), children.end(),
                            [&](const eng::Ref<eng::Node>& c) { return c.get() == n; });
    };
    EXPECT_LT(at(driver.nodesWithImage("zu_bg_shop1.png")[0]), at(s->characterBatch));
    // At level start nothing of the places or the counter shows.
    for (int p = 0; p < 3; ++p) {
        EXPECT_FALSE(s->customerSprites[p]->isVisible());
        EXPECT_FALSE(s->bubbles[p]->isVisible());
        EXPECT_FALSE(s->smokeSprites[p]->isVisible());
    }
    for (eng::Sprite* o :
         {s->orderCup, s->orderDrink, s->orderMilk, s->orderCream, s->orderSyrup, s->orderPastry})
        EXPECT_FALSE(o->isVisible());
    // Starting the music must be the last audio call of the level start; a sound played after it
    // would be found here instead.
    EXPECT_EQ(driver.audio().back().op, "music");
    EXPECT_EQ(driver.audio().back().name, "Ingame.ogg");
    EXPECT_TRUE(driver.audio().back().loop);
}

// place counts from 0, while side is 1 for left and 2 for right. points is the number of stops on
// the way, and first and last pin its two ends.
struct ExitPath {
    int place, side;
    size_t points;
    eng::Point first, last;
    float divisor;
};

TEST(ServedExit, PathsHaveTheirPointsAndPace) {
    const ExitPath paths[] = {
        {0, 1, 3, {-10, 240}, {-50, 240}, 12},  {0, 2, 16, {155, 240}, {530, 240}, 16},
        {1, 1, 14, {260, 240}, {-65, 240}, 16}, {1, 2, 14, {310, 240}, {635, 240}, 16},
        {2, 1, 20, {415, 240}, {-50, 240}, 16}, {2, 2, 1, {530, 250}, {530, 250}, 8},
    };
    for (const ExitPath& e : paths) {
        SCOPED_TRACE(testing::Message() << "place " << e.place + 1 << " side " << e.side);
        const auto points = GameplayScene::servedExitPoints(e.place, e.side);
        // Asserted rather than expected, as front() and back() need a path that is not empty.
        ASSERT_EQ(points.size(), e.points);
        EXPECT_EQ(points.front(), e.first);
        EXPECT_EQ(points.back(), e.last);
        EXPECT_EQ(GameplayScene::servedExitDivisor(e.place, e.side), e.divisor);
        // After the two first steps the skip goes 25 points at a time, bobbing 245, 240, ...
        if (e.points <= 3) continue;
        // For place 3 the last point is left out of the rhythm. The path from place 1 to the right
        // has 16 points, so indexes 2 to 15 are checked: y starts at 245 and ends at 240, and the
        // 13 steps of 25 make 325, which takes a customer heading right from 205 to 530.
        const size_t skipEnd = e.place == 2 ? points.size() - 1 : points.size();
        for (size_t i = 2; i < skipEnd; ++i) {
            EXPECT_EQ(points[i].y, (i - 2) % 2 == 0 ? 245.0f : 240.0f) << i;
            if (i + 1 < skipEnd) {
                EXPECT_EQ(std::abs(points[i + 1].x - points[i].x), 25.0f) << i;
            }
        }
    }
}
