/*
 * Shows five stored scores and, after a game over, works the finished run's score into them.
 * setupScene reads the store and builds the labels, checkForHighScore sorts the five together with
 * newScore(), and saveHighScore writes the best five back and refreshes the same labels.
 */
#include "campaign/HighScoreTable.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "common/Chalkboard.h"
#include "common/SharedFlags.h"
#include "engine/SettingsStore.h"

namespace {

constexpr const char* kRanks[HighScoreTable::kPlaces] = {"1st", "2nd", "3rd", "4th", "5th"};
constexpr float kRankX = 130, kScoreX = 300;
constexpr float kRowY[HighScoreTable::kPlaces] = {190, 160, 130, 100, 70};
constexpr float kTextSize = 24;

// The returned pointer owns nothing: once the local Ref is gone, the label lives on as the layer's
// child.
eng::LabelTTF* addLabel(eng::Node* layer, const char* text, float size, eng::Point at) {
    eng::Ref<eng::LabelTTF> label = eng::LabelTTF::create(text, "Marker Felt", size);
    label->setPosition(at);
    layer->addChild(label.get(), 0);
    return label.get();
}

}  // namespace

bool HighScoreTable::init() {
    if (!eng::Layer::init()) return false;
    setupScene();
    return true;
}

void HighScoreTable::setupScene() {
    setTouchEnabled(true);

    eng::SettingsStore& store = eng::SettingsStore::get();
    for (int i = 0; i < kPlaces; ++i) {
        storedScores[i] = store.getInteger(config_.keys[i], 0);
        // The longest int, -2147483648, takes 12 bytes with its terminator, so it fits the 15.
        std::snprintf(scoreTexts[i], sizeof scoreTexts[i], "%i", storedScores[i]);
    }

    common::addChalkboard(this);
    addLabel(this, config_.heading, 32, {240, 270});
    common::addBackButton(this, this, &HighScoreTable::goBackToAbout);
    addLabel(this, "Rank", kTextSize, {kRankX, 220});
    addLabel(this, "Score", kTextSize, {kScoreX, 220});
    for (int i = 0; i < kPlaces; ++i)
        rankLabels[i] = addLabel(this, kRanks[i], kTextSize, {kRankX, kRowY[i]});
    for (int i = 0; i < kPlaces; ++i) {
        scoreLabels[i] = addLabel(this, scoreTexts[i], kTextSize, {kScoreX, kRowY[i]});
        // A stored 0 is an empty place.
        scoreLabels[i]->setVisible(storedScores[i] > 0);
    }

    // The labels must exist by now, since saveHighScore sets their text.
    if (!comingFromGameOver) return;
    std::copy(storedScores, storedScores + kPlaces, candidateScores);
    checkForHighScore();
}

void HighScoreTable::checkForHighScore() {
    candidateScores[kPlaces] = newScore();
    // With 90, 70, 50, 30, 10 stored and 60 new, the order becomes 90, 70, 60, 50, 30, 10 and the
    // last 10 is dropped. A score equal to a stored one takes a place of its own.
    std::sort(candidateScores, candidateScores + kPlaces + 1, std::greater<int>());
    saveHighScore();
}

void HighScoreTable::saveHighScore() {
    // The smallest of the six drops out. The keys are written and flushed after every run, even
    // when the table did not change.
    std::copy(candidateScores, candidateScores + kPlaces, keptScores);
    eng::SettingsStore& store = eng::SettingsStore::get();
    for (int i = 0; i < kPlaces; ++i) store.setInteger(config_.keys[i], keptScores[i]);
    store.flush();
    for (int i = 0; i < kPlaces; ++i) {
        std::snprintf(scoreTexts[i], sizeof scoreTexts[i], "%i", keptScores[i]);
        scoreLabels[i]->setString(scoreTexts[i]);
        // Hidden again when a place ends up empty, so a 0 never shows.
        scoreLabels[i]->setVisible(keptScores[i] > 0);
    }
}

void HighScoreTable::onExit() {
    // Ends the layer's hold on the labels, so scoreLabels and rankLabels must not be used after
    // this.
    removeAllChildren(true);
    eng::Layer::onExit();
}

bool HighScoreTable::onBack() {
    goBackToAbout(nullptr);
    return true;
}
