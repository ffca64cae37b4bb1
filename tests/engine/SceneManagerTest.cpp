#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Menu.h"
#include "engine/SceneManager.h"
#include "tests/engine/EngineFixture.h"

namespace engine_test {
namespace {

std::vector<std::string> gEvents;

class LoggingScene : public eng::Scene {
  public:
    explicit LoggingScene(std::string name) : name_(std::move(name)) {}
    void onEnter() override {
        eng::Scene::onEnter();
        gEvents.push_back(name_ + ".enter");
    }
    void onExit() override {
        gEvents.push_back(name_ + ".exit");
        eng::Scene::onExit();
    }
    void cleanup() override {
        gEvents.push_back(name_ + ".cleanup");
        eng::Scene::cleanup();
    }
    void tick(float) { ++ticks; }
    int ticks = 0;

  private:
    std::string name_;
};

class SceneManagerTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        gEvents.clear();
    }
    eng::SceneManager& sm() { return eng::SceneManager::get(); }
};

TEST_F(SceneManagerTest, ReplacementWaitsForTheNextFrameAndExitsBeforeEntering) {
    auto a = eng::makeRef<LoggingScene>("a");
    auto b = eng::makeRef<LoggingScene>("b");
    sm().runWithScene(a.get());
    EXPECT_EQ(sm().runningScene(), nullptr);
    frames(1);
    EXPECT_EQ(sm().runningScene(), a.get());
    sm().replaceScene(b.get());
    EXPECT_TRUE(sm().hasPendingSceneChange());
    EXPECT_EQ(sm().runningScene(), a.get());
    frames(1);
    EXPECT_EQ(sm().runningScene(), b.get());
    EXPECT_EQ(gEvents, (std::vector<std::string>{"a.enter", "a.exit", "a.cleanup", "b.enter"}));
    EXPECT_EQ(sm().sceneStack().size(), 1u);
}

// Changes asked for in one frame are all made, in order; none is lost.
TEST_F(SceneManagerTest, SeveralChangesInOneFrameAreMadeInTheOrderAsked) {
    auto a = eng::makeRef<LoggingScene>("a");
    auto b = eng::makeRef<LoggingScene>("b");
    auto c = eng::makeRef<LoggingScene>("c");
    sm().runWithScene(a.get());
    frames(1);
    gEvents.clear();
    sm().replaceScene(b.get());
    sm().pushScene(c.get());
    frames(1);
    EXPECT_EQ(sm().runningScene(), c.get());
    ASSERT_EQ(sm().sceneStack().size(), 2u);
    EXPECT_EQ(sm().sceneStack()[0].get(), b.get());
    EXPECT_EQ(gEvents,
              (std::vector<std::string>{"a.exit", "a.cleanup", "b.enter", "b.exit", "c.enter"}));
    gEvents.clear();
    sm().popScene();
    sm().replaceScene(a.get());
    frames(1);
    EXPECT_EQ(sm().runningScene(), a.get());
    EXPECT_EQ(sm().sceneStack().size(), 1u);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"c.exit", "c.cleanup", "b.enter", "b.exit",
                                                 "b.cleanup", "a.enter"}));
    EXPECT_FALSE(sm().hasPendingSceneChange());
}

TEST_F(SceneManagerTest, PopBringsBackThePushedOverSceneWithItsState) {
    auto a = eng::makeRef<LoggingScene>("a");
    auto b = eng::makeRef<LoggingScene>("b");
    sm().runWithScene(a.get());
    frames(1);
    a->schedule(&LoggingScene::tick, 0);
    auto marker = eng::Node::create();
    a->addChild(marker.get(), 0, 7);
    frames(5);
    sm().pushScene(b.get());
    frames(10);
    EXPECT_EQ(a->ticks, 5);  // held while covered
    EXPECT_EQ(sm().sceneStack().size(), 2u);
    sm().popScene();
    frames(3);
    EXPECT_EQ(sm().runningScene(), a.get());
    EXPECT_EQ(a->getChildByTag(7), marker.get());
    EXPECT_EQ(a->ticks, 8);  // the change comes first in a frame, so all three frames tick
    EXPECT_EQ(gEvents, (std::vector<std::string>{"a.enter", "a.exit", "b.enter", "b.exit",
                                                 "b.cleanup", "a.enter"}));
    // Popping the last scene would leave nothing on stage; it is refused.
    sm().popScene();
    frames(1);
    EXPECT_EQ(sm().runningScene(), a.get());
}

TEST_F(SceneManagerTest, PauseFreezesTimersAndActionsWhileMenusStillAct) {
    auto a = eng::makeRef<LoggingScene>("a");
    sm().runWithScene(a.get());
    frames(1);
    a->schedule(&LoggingScene::tick, 0);
    auto mover = eng::Node::create();
    a->addChild(mover.get());
    mover->runAction(eng::MoveTo::create(1.0f, {60, 0}));
    writePng("button.png", 40, 40);
    int taps = 0;
    auto item = eng::MenuItemImage::createWithFiles("button.png", "button.png");
    item->setCallback([&](eng::MenuItem*) { ++taps; });
    auto menu = eng::Menu::create({item.get()});
    menu->setPosition(100, 100);
    a->addChild(menu.get());
    frames(30);

    sm().pause();
    const double time = sm().gameTime();
    const long frame = sm().frame();
    const eng::Point where = mover->getPosition();
    frames(60);
    tap({100, 100});
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(a->ticks, 30);
    EXPECT_EQ(mover->getPosition(), where);
    EXPECT_EQ(sm().gameTime(), time);
    EXPECT_EQ(sm().frame(), frame + 60);

    sm().resume();
    frames(30);
    EXPECT_EQ(a->ticks, 60);
    EXPECT_EQ(mover->getPosition(), eng::Point(60, 0));
}

// A screen's pause belongs to the scene on stage; the application's pause to no scene.
TEST_F(SceneManagerTest, ScreenPauseStaysWithItsSceneAndApplicationPauseOutlastsChanges) {
    auto a = eng::makeRef<LoggingScene>("a");
    auto b = eng::makeRef<LoggingScene>("b");
    auto c = eng::makeRef<LoggingScene>("c");
    sm().runWithScene(a.get());
    frames(1);

    // A scene that is leaving takes no pause: it would freeze the next one for good.
    sm().replaceScene(b.get());
    EXPECT_FALSE(sm().pause());
    EXPECT_FALSE(sm().isPaused());
    frames(1);
    ASSERT_EQ(sm().runningScene(), b.get());
    b->schedule(&LoggingScene::tick, 0);
    frames(1);
    EXPECT_EQ(b->ticks, 1);

    // A pause left on by a scene that is replaced does not reach the next one.
    EXPECT_TRUE(sm().pause());
    EXPECT_TRUE(sm().isPaused());
    sm().replaceScene(a.get());
    frames(1);
    EXPECT_FALSE(sm().isPaused());

    // A scene pushed over a paused one runs; the pause holds again when it is popped.
    ASSERT_TRUE(sm().pause());
    sm().pushScene(c.get());
    frames(1);
    EXPECT_FALSE(sm().isPaused());
    c->schedule(&LoggingScene::tick, 0);
    frames(2);
    EXPECT_EQ(c->ticks, 2);
    sm().popScene();
    frames(1);
    EXPECT_TRUE(sm().isPaused());
    sm().resume();
    EXPECT_FALSE(sm().isPaused());

    // The application's pause is taken even while a change is pending and lasts over it, and a
    // screen's resume does not lift it.
    sm().replaceScene(b.get());
    sm().pauseApplication();
    const double time = sm().gameTime();
    frames(3);
    EXPECT_EQ(sm().runningScene(), b.get());
    EXPECT_TRUE(sm().isPaused());
    sm().resume();
    EXPECT_TRUE(sm().isPaused());
    EXPECT_EQ(sm().gameTime(), time);
    sm().resumeApplication();
    EXPECT_FALSE(sm().isPaused());
    frames(1);
    EXPECT_GT(sm().gameTime(), time);
}

}  // namespace
}  // namespace engine_test
