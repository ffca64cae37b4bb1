// Shared set-up of the mini-game's tests: a fresh engine, the mini-game's globals and flags reset,
// a fixed random sequence, and helpers that play the field with real taps and real frames.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bridge/BrowserLauncher.h"
#include "common/SharedFlags.h"
#include "engine/Menu.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "minigame/EGGameplayScene.h"
#include "minigame/EGGlobals.h"
#include "minigame/EGHud.h"
#include "tests/support/GameDriver.h"

class MiniGameTest : public ::testing::Test {
  protected:
    static constexpr long kSeed = 7;

    // Centres of the four tap zones, by belt number.
    static eng::Point zoneCentre(int belt) {
        static const eng::Point centres[4] = {{105, 250}, {375, 250}, {105, 110}, {375, 110}};
        return centres[belt - 1];
    }
    // The pause button's centre: the bottom-right tap zone ends left of it.
    static constexpr eng::Point kPauseButton{460, 60};

    MiniGameTest() { srand48(kSeed); }

    // The values in force at a level of a run that started afresh.
    static void setLevelValues(int level) {
        setNewEggRunValues();
        for (int l = 1; l < level; ++l) {
            eggLevel += 1;
            if (eggGoalIncrease <= 39) eggGoalIncrease += 5;
            if (maxEggs <= 3) maxEggs += 1;
            if (eggSpawnSpeed > 1.0f) eggSpawnSpeed = float(double(eggSpawnSpeed) - 0.1);
        }
    }

    // Puts a new play field on stage (replacing whatever runs) and returns it.
    EGGameplayScene* startField() {
        showScene(EGGameplayScene::scene());
        return field();
    }
    void showScene(const eng::Ref<eng::Scene>& scene) {
        if (eng::SceneManager::get().runningScene()) {
            eng::SceneManager::get().replaceScene(scene.get());
            driver.frames(1);
        } else {
            driver.start(scene.get());
        }
    }
    EGGameplayScene* field() const { return driver.screenAs<EGGameplayScene>(); }
    EGHud* hud() const { return field() ? field()->hud : nullptr; }

    void tapZone(int belt) { driver.tap(zoneCentre(belt)); }

    // Menu items showing this text (not their labels).
    std::vector<eng::Node*> textItems(const std::string& text) const {
        std::vector<eng::Node*> items;
        for (eng::Node* node : driver.nodesWithText(text))
            if (dynamic_cast<eng::MenuItem*>(node)) items.push_back(node);
        return items;
    }
    // Menu items drawing this image (not their sprites).
    std::vector<eng::Node*> imageItems(const std::string& file) const {
        std::vector<eng::Node*> items;
        for (eng::Node* node : driver.nodesWithImage(file))
            if (dynamic_cast<eng::MenuItem*>(node)) items.push_back(node);
        return items;
    }
    // Taps the centre of the only menu item that shows this text or image.
    void tapText(const std::string& text) {
        auto items = textItems(text);
        ASSERT_EQ(items.size(), 1u) << text;
        driver.tap(testing_support::GameDriver::worldCentre(items[0]));
    }
    void tapImage(const std::string& file) {
        auto items = imageItems(file);
        ASSERT_EQ(items.size(), 1u) << file;
        driver.tap(testing_support::GameDriver::worldCentre(items[0]));
    }

    static int beltOf(const eng::Node* egg) { return (egg->getTag() - 1) / 3 + 1; }

    // Plays like a player who never misses: whenever the oldest cupcake is on another belt than
    // the girl, taps its zone. Runs until `done` holds (checked every frame) or the time is up;
    // `eachFrame` sees every frame. Returns whether `done` held.
    bool catchEverything(double maxSeconds, const std::function<bool()>& done,
                         const std::function<void()>& eachFrame = {}) {
        const long last = eng::SceneManager::get().frame() + long(maxSeconds * 60);
        while (eng::SceneManager::get().frame() < last) {
            if (done()) return true;
            EGGameplayScene* f = field();
            if (!f) return false;
            if (!f->fallingEggs.empty() &&
                beltOf(f->fallingEggs.front().get()) != f->catcherPosition) {
                eng::Point zone = zoneCentre(beltOf(f->fallingEggs.front().get()));
                driver.down(1, zone);
                stepFrame(eachFrame);
                driver.up(1, zone);
            }
            stepFrame(eachFrame);
        }
        return done();
    }

    void stepFrame(const std::function<void()>& eachFrame) {
        driver.frames(1);
        if (eachFrame && field()) eachFrame();
    }

    // Frames until `done` holds; false if it does not within maxSeconds.
    bool runUntil(double maxSeconds, const std::function<bool()>& done) {
        for (long i = 0; i < long(maxSeconds * 60); ++i) {
            if (done()) return true;
            driver.frames(1);
        }
        return done();
    }

    static int count(const std::vector<std::string>& names, const std::string& name) {
        int n = 0;
        for (const auto& s : names) n += s == name;
        return n;
    }

    testing_support::GameDriver driver;
};
