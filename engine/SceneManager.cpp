#include "engine/SceneManager.h"

#include "engine/ActionManager.h"
#include "engine/Actions.h"
#include "engine/Scheduler.h"

namespace eng {

void SceneManager::runWithScene(Scene* scene) {
    if (scene) pending_.push_back({Change::Replace, scene});
}

void SceneManager::replaceScene(Scene* scene) {
    if (scene) pending_.push_back({Change::Replace, scene});
}

void SceneManager::pushScene(Scene* scene) {
    if (scene) pending_.push_back({Change::Push, scene});
}

void SceneManager::popScene() {
    pending_.push_back({Change::Pop, nullptr});
}

Scene* SceneManager::runningScene() const {
    return running_.get();
}

bool SceneManager::pause() {
    // The scene on stage is leaving: the pause would fall on the next one, which has no way to
    // lift it.
    if (!pending_.empty()) return false;
    if (!screenPaused_) ++pausesBegun_;
    screenPaused_ = true;
    pausedScene_ = running_;
    return true;
}

void SceneManager::resume() {
    screenPaused_ = false;
    pausedScene_ = nullptr;
}

void SceneManager::pauseApplication() {
    if (!applicationPaused_) ++pausesBegun_;
    applicationPaused_ = true;
}

void SceneManager::resumeApplication() {
    applicationPaused_ = false;
}

bool SceneManager::isPaused() const {
    if (applicationPaused_) return true;
    // A scene pushed over a paused one runs; the pause waits below it.
    return screenPaused_ && (!pausedScene_ || pausedScene_ == running_);
}

void SceneManager::apply(const Request& request) {
    Ref<Scene> incoming = request.scene;
    // The leaving scene lives until the new one is on stage.
    Ref<Scene> leaving = running_;
    switch (request.change) {
        case Change::Replace:
            if (leaving) {
                leaving->onExit();
                leaving->cleanup();
            }
            if (stack_.empty())
                stack_.push_back(incoming);
            else
                stack_.back() = incoming;
            break;
        case Change::Push:
            if (leaving) leaving->onExit();
            stack_.push_back(incoming);
            break;
        case Change::Pop:
            // The last scene is never popped: that would leave nothing on stage.
            if (stack_.size() < 2) return;
            if (leaving) {
                leaving->onExit();
                leaving->cleanup();
            }
            stack_.pop_back();
            incoming = stack_.back();
            break;
    }
    // A screen's pause goes with its scene when that scene leaves the stage for good.
    if (request.change != Change::Push && screenPaused_ && leaving && pausedScene_ == leaving)
        resume();
    running_ = incoming;
    if (running_) running_->onEnter();
}

void SceneManager::mainLoop() {
    // Take the requests first: the scenes' own onExit and onEnter may ask for the next change.
    std::vector<Request> requests;
    requests.swap(pending_);
    for (const Request& request : requests) apply(request);
    ++frame_;
    if (!isPaused()) {
        const float dt = float(interval_);
        ActionManager::get().update(dt);
        Scheduler::get().update(dt);
        gameTime_ += interval_;
    }
    drawList_.clear();
    if (running_) running_->visit(drawList_, Transform{});
}

void SceneManager::end() {
    pending_.clear();
    resume();
    applicationPaused_ = false;
    Ref<Scene> leaving = running_;
    running_ = nullptr;
    if (leaving && leaving->isRunning()) leaving->onExit();
    // Every scene of the stack goes, the ones waiting under a push included.
    std::vector<Ref<Scene>> stack;
    stack.swap(stack_);
    for (Ref<Scene>& s : stack) s->cleanup();
    drawList_.clear();
}

}  // namespace eng
