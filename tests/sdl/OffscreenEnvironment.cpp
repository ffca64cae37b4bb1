// Every test here runs with no display and no sound card: SDL's offscreen video driver and its
// dummy audio driver, unless the environment names others. SDL and Mesa keep allocations of their
// own until exit, which LeakSanitizer would report as leaks: leak checking is off for these tests
// and for the coffeeshop processes they start (the other test groups keep it).
#include <cstdlib>
#include <string>

extern "C" __attribute__((visibility("default"))) const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace {

const bool kEnvironmentSet = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const char* asan = std::getenv("ASAN_OPTIONS");
    std::string options = asan && *asan ? std::string(asan) + ":" : std::string();
    setenv("ASAN_OPTIONS", (options + "detect_leaks=0").c_str(), 1);
    return true;
}();

}  // namespace
