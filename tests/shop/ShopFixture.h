// Shared set-up of the shop's tests: a fresh engine, the main game's globals reset, a fixed random
// sequence, and helpers that play a level with real taps, drags and frames.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bridge/BrowserLauncher.h"
#include "campaign/GameEngine.h"
#include "campaign/GameGlobals.h"
#include "common/SharedFlags.h"
#include "engine/Menu.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "engine/Touch.h"
#include "shop/GameplayScene.h"
#include "shop/HUDLayer.h"
#include "tests/support/GameDriver.h"
#include "tests/support/ShopStations.h"

using Order = std::array<int, 6>;

class ShopTest : public ::testing::Test {
  protected:
    static constexpr long kSeed = 11;
    // Inside the cup's hit area and clear of every station, so a touch here starts a drag.
    static constexpr eng::Point kDragStart{160, 60};
    // Where the pause button shows.
    static constexpr eng::Point kPauseButton = shop::kPauseButton;

    ShopTest() { srand48(kSeed); }

    // Puts an empty scene on stage, asks the controller for a run and runs the frame that brings
    // the shop on stage.
    void startRun(const std::function<void()>& begin) {
        driver.start(eng::Scene::create().get());
        begin();
        driver.frames(1);
        ASSERT_NE(shop(), nullptr);
    }
    void startNormal() {
        startRun([] { GameEngine::sharedEngine()->start(); });
    }
    void startHard() {
        startRun([] { GameEngine::sharedEngine()->startHard(); });
    }
    // Continues a saved run at `level` with the start parameters of its difficulty.
    void continueAtLevel(int level, bool hard = false, int shopType = 1) {
        eng::SettingsStore& store = eng::SettingsStore::get();
        store.setInteger("levelSave", level);
        store.setInteger("lvlTypeSave", shopType);
        store.setInteger("scoreSave", 0);
        store.setInteger("goalSave", 100000);
        store.setInteger("increaseSave", 40);
        store.setFloat("patienceSave", hard ? 1.9f : 7.0f);
        store.setFloat("movementSave", hard ? 2.0f : 5.0f);
        store.setFloat("spawnSave", hard ? 1.4f : 3.0f);
        store.setBool("difficultySave", hard);
        startRun([] { GameEngine::sharedEngine()->continued(); });
    }

    GameplayScene* shop() const { return driver.screenAs<GameplayScene>(); }
    HUDLayer* hud() const { return shop() ? shop()->hud : nullptr; }
    static GameEngine* engine() { return GameEngine::sharedEngine(); }
    static Order assembled() {
        Order o{};
        for (int i = 0; i < 6; ++i) o[i] = engine()->assembledOrder[i];
        return o;
    }
    static Order orderOf(int place) {
        Order o{};
        for (int i = 0; i < 6; ++i) o[i] = engine()->placeOrders[place - 1][i];
        return o;
    }

    // Menu items drawing this image.
    std::vector<eng::Node*> stationItems(const std::string& file) const {
        std::vector<eng::Node*> items;
        for (eng::Node* node : driver.nodesWithImage(file))
            if (dynamic_cast<eng::MenuItem*>(node)) items.push_back(node);
        return items;
    }
    void tapStation(const std::string& file) {
        auto items = stationItems(file);
        ASSERT_EQ(items.size(), 1u) << file;
        driver.tap(testing_support::GameDriver::worldCentre(items[0]));
    }
    // The station that puts `code` on the counter in the running shop.
    std::string stationFor(int code) const {
        const std::vector<std::string> images = testing_support::stationImagesFor(code);
        for (const std::string& image : images)
            if (!stationItems(image).empty()) return image;
        return images.empty() ? std::string() : images.front();
    }
    // Taps the stations for this order, slot by slot.
    void assemble(const Order& order) {
        for (int code : order)
            if (code != 0) tapStation(stationFor(code));
    }

    eng::Point customerAt(int place) const {
        return shop()->customerSprites[place - 1]->getPosition();
    }
    // Drags the order from the counter and lets it go over the customer at `place`.
    void dragOrderTo(int place) { driver.drag(kDragStart, customerAt(place)); }

    bool runUntil(double maxSeconds, const std::function<bool()>& done) {
        for (long i = 0; i < long(maxSeconds * 60); ++i) {
            if (done()) return true;
            driver.frames(1);
        }
        return done();
    }
    // Waits until some place has a waiting customer; returns it (1..3) or 0.
    int waitForCustomer(double maxSeconds = 30) {
        int found = 0;
        runUntil(maxSeconds, [&] {
            for (int p = 0; p < 3 && shop(); ++p)
                if (shop()->waiting[p]) found = p + 1;
            return found != 0;
        });
        return found;
    }
    // Brings a customer to `place` at once and waits for it to reach the counter.
    void bringCustomer(int place) {
        if (place == 1) shop()->addCustomer1();
        if (place == 2) shop()->addCustomer2();
        if (place == 3) shop()->addCustomer3();
        ASSERT_TRUE(runUntil(10, [&] { return shop()->waiting[place - 1]; })) << place;
    }
    // Assembles the order of the customer at `place` and serves it.
    void serve(int place) {
        assemble(orderOf(place));
        dragOrderTo(place);
    }

    static int count(const std::vector<std::string>& names, const std::string& name) {
        int n = 0;
        for (const auto& s : names) n += s == name;
        return n;
    }

    testing_support::GameDriver driver;
};
