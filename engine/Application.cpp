/*
 * Keeps a pointer to the application object built last and runs its launch steps; a failed step
 * makes run return 1.
 */
#include "engine/Application.h"

namespace eng {

namespace {
Application* gShared = nullptr;
}

Application::Application() {
    gShared = this;
}

Application::~Application() {
    if (gShared == this) gShared = nullptr;
}

Application* Application::shared() {
    return gShared;
}

int Application::run() {
    if (!initInstance()) return 1;
    return applicationDidFinishLaunching() ? 0 : 1;
}

}  // namespace eng
