// The application object the platform drives: launch, background, foreground.
#pragma once

namespace eng {

class Application {
  public:
    Application();
    virtual ~Application();
    static Application* shared();  // the one instance, or nullptr

    virtual bool initInstance() { return true; }
    // Called once by run().
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // initInstance, then applicationDidFinishLaunching. Returns 0 on success.
    int run();
};

}  // namespace eng
