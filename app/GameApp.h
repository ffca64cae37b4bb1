// The application object: launch, background and foreground. One instance for the process,
// created by the renderer's first native init.
#pragma once

#include "engine/Application.h"

class GameApp : public eng::Application {
  public:
    GameApp() = default;
    ~GameApp() override = default;

    bool initInstance() override { return true; }
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
