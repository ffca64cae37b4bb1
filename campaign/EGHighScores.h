// The mini-game's high-score table.
#pragma once

#include "campaign/HighScoreTable.h"
#include "common/Screen.h"

// Adds no state of its own; loading, sorting and saving are inherited from HighScoreTable.
class EGHighScores : public HighScoreTable {
  public:
    static constexpr const char* kScreenClass = "EGHighScores";
    static eng::Ref<EGHighScores> create() { return createScreen<EGHighScores>(); }
    static eng::Ref<eng::Scene> scene() { return createScreenScene<EGHighScores>(); }
    static const Config kConfig;

    EGHighScores() : HighScoreTable(kConfig) {}
    ~EGHighScores() override = default;

    // Back leads to the mini-game's menu.
    void goBackToAbout(eng::MenuItem* sender) override;
    // Read by checkForHighScore while the table is being set up, so eggPoints must still hold the
    // finished run's points.
    int newScore() const override;
};
