// The main game's high-score table. It also hides the way to the credits: one finger held in the
// top-right corner and then a second in the bottom-right corner.
#pragma once

#include <vector>

#include "campaign/HighScoreTable.h"
#include "common/Screen.h"
#include "engine/Touch.h"

class HighScores : public HighScoreTable {
  public:
    static constexpr const char* kScreenClass = "HighScores";
    static eng::Ref<HighScores> create() { return createScreen<HighScores>(); }
    static eng::Ref<eng::Scene> scene() { return createScreenScene<HighScores>(); }
    static const Config kConfig;

    HighScores() : HighScoreTable(kConfig) {}
    ~HighScores() override = default;

    void touchesBegan(const std::vector<eng::Touch*>& touches) override;
    void touchesEnded(const std::vector<eng::Touch*>& touches) override;
    // A touch the host cancelled ends the count as a lifted one does.
    void touchesCancelled(const std::vector<eng::Touch*>& touches) override;
    void setupScene() override;
    void goBackToAbout(eng::MenuItem* sender) override;
    int newScore() const override;

    int touchCount = 0;
    eng::Point firstTouch;
    eng::Point secondTouch;

  private:
    bool cornerGestureMade() const;
};
