// The five-place high-score table shared by both games. Each game's table (HighScores,
// EGHighScores) names its keys, heading, the score a finished run enters and where Back leads.
//
// A run's score is entered only when the table is opened straight from a game-over screen
// (comingFromGameOver); every other way in clears that flag first, so reopening never enters the
// same score twice.
#pragma once

#include "common/Screen.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"

class HighScoreTable : public eng::Layer, public ScreenInput {
  public:
    static constexpr int kPlaces = 5;

    struct Config {
        const char* keys[kPlaces];  // settings keys of places 1 to 5, best first
        const char* heading;
    };

    explicit HighScoreTable(const Config& config) : config_(config) {}
    ~HighScoreTable() override = default;

    bool init() override;
    bool onBack() override;
    void onExit() override;

    virtual void setupScene();
    virtual void checkForHighScore();
    virtual void saveHighScore();
    virtual void goBackToAbout(eng::MenuItem* sender) = 0;

    // The score the finished run enters into the table.
    virtual int newScore() const = 0;

    const Config& config() const { return config_; }

    int candidateScores[kPlaces + 1] = {};  // the stored five and the new score, sorted
    int keptScores[kPlaces] = {};           // the new table, best first
    int storedScores[kPlaces] = {};         // the table as read from the store
    char scoreTexts[kPlaces][15] = {};
    eng::LabelTTF* scoreLabels[kPlaces] = {};
    eng::LabelTTF* rankLabels[kPlaces] = {};

  private:
    Config config_;
};
