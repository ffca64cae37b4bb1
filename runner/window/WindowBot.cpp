#include "runner/window/WindowBot.h"

#include <cstdio>

#include "runner/window/WindowSession.h"
#ifdef COFFEESHOP_HAS_AUTOPLAY
#include "autoplay/AutoplaySession.h"
#endif

namespace window {

#ifdef COFFEESHOP_HAS_AUTOPLAY
struct WindowBot::Impl : autoplay::TouchSink {
    // A pause after each gesture, so a person can follow what the bot does.
    static constexpr int kDemoThinkFrames = 6;
    Impl(WindowSession& s, const std::string& game)
        : session(s), bot(game, kDemoThinkFrames, stdout, this) {}
    void began(int id, eng::Point p) override {
        session.touchDesign(TouchInput::Phase::Down, id, p);
    }
    void moved(int id, eng::Point p) override {
        session.touchDesign(TouchInput::Phase::Move, id, p);
    }
    void ended(int id, eng::Point p) override { session.touchDesign(TouchInput::Phase::Up, id, p); }
    WindowSession& session;
    autoplay::AutoplaySession bot;
};

WindowBot::WindowBot(WindowSession& session, const std::string& game)
    : impl_(std::make_unique<Impl>(session, game)) {}
void WindowBot::beforeFrame() {
    impl_->bot.beforeFrame();
}
std::string WindowBot::summary() const {
    return impl_->bot.summary();
}
bool WindowBot::available() {
    return true;
}
#else
struct WindowBot::Impl {};
WindowBot::WindowBot(WindowSession&, const std::string&) {}
void WindowBot::beforeFrame() {}
std::string WindowBot::summary() const {
    return {};
}
bool WindowBot::available() {
    return false;
}
#endif

WindowBot::~WindowBot() = default;

}  // namespace window
