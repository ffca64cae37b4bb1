// The credits, reached only by the corner gesture on the high-score table: who made the game and
// with what, and a way back to the about menu.
#pragma once

#include "common/Screen.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Scene.h"

class Credits : public eng::Layer, public ScreenInput {
  public:
    static constexpr const char* kScreenClass = "Credits";
    static eng::Ref<Credits> create() { return createScreen<Credits>(); }
    static eng::Ref<eng::Scene> scene() { return createScreenScene<Credits>(); }
    ~Credits() override = default;

    bool init() override;
    bool onBack() override;

    void goBackToAbout(eng::MenuItem* sender);

    static constexpr const char* kHeading = "Credits";
    static constexpr const char* kText =
        "Mug Haven and the Sprinklo! mini-game, made by Lumo Studio. "
        "Built with our own engine, SDL2, stb_truetype and FFmpeg. "
        "Fonts: Eurofurence Bold, Comfortaa Bold and Leckerli One, under the SIL Open Font "
        "License.";
};
