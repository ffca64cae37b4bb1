#include "autoplay/ShopBot.h"

#include <cstring>

#include "autoplay/SceneSearch.h"
#include "campaign/GameEngine.h"
#include "engine/SceneManager.h"
#include "shop/GameplayScene.h"
#include "shop/OrderRules.h"
#include "shop/ShopLayout.h"

namespace autoplay {
namespace {

// The station whose picture is `image`, or -1.
int stationOfImage(const std::string& image) {
    for (int i = 0; i < shop::kStationCount; ++i)
        if (image == shop::stations[i].image) return i;
    return -1;
}

// A gesture the counter did not answer this many times in a row means the bot is wrong about
// something (a station it cannot reach, an order it misreads): it gives that customer up.
constexpr int kGiveUpAfter = 3;
// Action numbers: a slot 0..5 is a station tap for that slot; then the drag and the trash.
constexpr int kDragAction = 6;
constexpr int kTrashAction = 7;

}  // namespace

void ShopBot::reset() {
    surveyed_ = false;
    menus_.clear();
    stations_.clear();
    dragFrom_ = kCupSpot;
    target_ = -1;
    targetOrder_ = {};
    skipped_ = {};
    lastCounter_ = {};
    lastAction_ = -1;
    repeats_ = 0;
}

void ShopBot::survey(GameplayScene* shop) {
    // Stations never move during a level (the hard-mode shuffle happens while the shop is
    // built), so one look at the level's start is enough.
    eng::Node* root = shop->getParent() ? shop->getParent() : shop;
    menus_ = SceneSearch::menus(root);
    stations_.clear();
    for (eng::Menu* menu : menus_) {
        for (eng::MenuItem* item : SceneSearch::items(menu)) {
            int index = stationOfImage(item->imageFile());
            if (index < 0) continue;
            stations_.push_back({shop::stationCode(shop::stations[index].action),
                                 SceneSearch::clearPointOf(item, menus_)});
        }
    }
    // The drag has to begin off every station, or a station's menu takes the touch: the cup's
    // spot, else a point near it inside the cup's hit area.
    static constexpr eng::Point kStarts[] = {kCupSpot,
                                             kCupSpot + eng::Point(0, 25),
                                             kCupSpot + eng::Point(-20, 0),
                                             kCupSpot + eng::Point(20, 0),
                                             kCupSpot + eng::Point(0, -25),
                                             kCupSpot + eng::Point(-30, 25),
                                             kCupSpot + eng::Point(30, 25)};
    dragFrom_ = kCupSpot;
    for (eng::Point p : kStarts)
        if (SceneSearch::clearOfMenus(p, menus_)) {
            dragFrom_ = p;
            break;
        }
    surveyed_ = true;
}

const ShopBot::StationSpot* ShopBot::stationFor(int code) const {
    for (const StationSpot& s : stations_)
        if (s.code == code) return &s;
    return nullptr;
}

bool ShopBot::fits(const Order& order, const Order& counter) {
    for (size_t s = 0; s < order.size(); ++s)
        if (counter[s] != 0 && counter[s] != order[s]) return false;
    return true;
}

bool ShopBot::empty(const Order& counter) {
    for (int c : counter)
        if (c != 0) return false;
    return true;
}

int ShopBot::chooseTarget(const GameplayScene* shop, const Order& counter) const {
    const GameEngine* engine = GameEngine::sharedEngine();
    int best = -1;
    for (int p = 0; p < 3; ++p) {
        if (!shop->waiting[p] || skipped_[p] ||
            engine->placeOrders[p][shop::kSlotCup] != shop::kCodeCup)
            continue;
        Order order;
        std::memcpy(order.data(), engine->placeOrders[p], sizeof(int) * 6);
        if (!fits(order, counter)) continue;
        if (best < 0 || shop->placeValue[p] > shop->placeValue[best] ||
            (shop->placeValue[p] == shop->placeValue[best] &&
             shop->patienceStage[p] > shop->patienceStage[best]))
            best = p;
    }
    return best;
}

void ShopBot::tapAt(Finger& finger, eng::Point p) {
    finger.tap(p);
    ++stats_.taps;
}

void ShopBot::trash(Finger& finger) {
    target_ = -1;
    lastAction_ = kTrashAction;
    if (const StationSpot* bin = stationFor(0)) {
        tapAt(finger, bin->tapAt);
        ++stats_.trashed;
    } else {
        finger.rest(1);
    }
}

void ShopBot::plan(GameplayScene* shop, Finger& finger) {
    if (!surveyed_) survey(shop);
    if (eng::SceneManager::get().isPaused()) {
        eng::MenuItem* resume = options_.resumeWhenPaused
                                    ? SceneSearch::findItem(shop->getParent(), "RESUME")
                                    : nullptr;
        if (resume)
            tapAt(finger, SceneSearch::centre(SceneSearch::worldRect(resume)));
        else
            finger.rest(1);
        return;
    }

    const GameEngine* engine = GameEngine::sharedEngine();
    Order counter;
    std::memcpy(counter.data(), engine->assembledOrder, sizeof(int) * 6);
    for (int p = 0; p < 3; ++p)
        if (!shop->waiting[p]) skipped_[p] = false;

    if (target_ >= 0) {
        Order now;
        std::memcpy(now.data(), engine->placeOrders[target_], sizeof(int) * 6);
        // The customer left (or was replaced by a new one) while the bot was busy.
        if (!shop->waiting[target_] || skipped_[target_] || now != targetOrder_ ||
            !fits(now, counter))
            target_ = -1;
    }
    if (target_ < 0) {
        target_ = chooseTarget(shop, counter);
        if (target_ >= 0)
            std::memcpy(targetOrder_.data(), engine->placeOrders[target_], sizeof(int) * 6);
    }
    if (target_ < 0) {
        bool anyoneWaiting = shop->waiting[0] || shop->waiting[1] || shop->waiting[2];
        // Nobody waiting could take what is on the counter: start again rather than stall.
        if (!empty(counter) && anyoneWaiting)
            trash(finger);
        else
            finger.rest(1);
        finger.rest(options_.thinkFrames);
        return;
    }

    // The next item in an order the counter accepts: cup, drink, milk, cream, syrup, pastry.
    int action = kDragAction;
    for (int slot = 0; slot < 6; ++slot)
        if (targetOrder_[slot] != 0 && counter[slot] == 0) {
            action = slot;
            break;
        }
    repeats_ = (action == lastAction_ && counter == lastCounter_) ? repeats_ + 1 : 0;
    lastAction_ = action;
    lastCounter_ = counter;

    const StationSpot* station = action < kDragAction ? stationFor(targetOrder_[action]) : nullptr;
    if (repeats_ >= kGiveUpAfter || (action < kDragAction && !station)) {
        skipped_[target_] = true;
        repeats_ = 0;
        if (!empty(counter))
            trash(finger);
        else
            finger.rest(1);
        target_ = -1;
        return;
    }
    if (station) {
        tapAt(finger, station->tapAt);
    } else {
        finger.drag(dragFrom_, kStandingPoints[target_], kDragSteps);
        ++stats_.drags;
    }
    finger.rest(options_.thinkFrames);
}

}  // namespace autoplay
