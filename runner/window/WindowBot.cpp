/*
 * Connects an autoplay session to the window. The session gets Impl as its touch sink, and Impl
 * passes the touches on to WindowSession::touchDesign().
 */
#include "runner/window/WindowBot.h"

#include <cstdio>

#include "autoplay/AutoplaySession.h"
#include "runner/window/WindowSession.h"

namespace window {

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
    // Declared before bot, so it is already set when the bot is built with this object as its
    // sink.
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

// Defaulted here because unique_ptr needs the complete Impl to delete it.
WindowBot::~WindowBot() = default;

}  // namespace window
