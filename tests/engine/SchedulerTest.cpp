#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/SceneManager.h"
#include "engine/Scheduler.h"
#include "tests/engine/EngineFixture.h"

namespace engine_test {
namespace {

std::vector<std::string> gLog;

// A node whose timers log their name and may run a hook.
class Ticker : public eng::Node {
  public:
    explicit Ticker(std::string name) : name_(std::move(name)) {}
    void tick(float dt) {
        ++fires;
        lastDt = dt;
        lastFrame = eng::SceneManager::get().frame();
        gLog.push_back(name_);
        if (onTick) onTick(this);
    }
    void other(float) { gLog.push_back(name_ + ".other"); }
    void update(float dt) override {
        gLog.push_back(name_ + ".update");
        lastDt = dt;
    }
    int fires = 0;
    float lastDt = 0;
    long lastFrame = 0;
    std::function<void(Ticker*)> onTick;

  private:
    std::string name_;
};

class SchedulerTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        gLog.clear();
        layer = stage();
    }
    Ticker* add(const std::string& name) {
        auto t = eng::makeRef<Ticker>(name);
        layer->addChild(t.get());
        return t.get();
    }
    eng::Layer* layer = nullptr;
};

TEST_F(SchedulerTest, IntervalTimersDoNotDriftOverALevel) {
    // 180 s of 1/60 s frames. Intervals that are no whole number of frames show drift at once.
    const float intervals[] = {0.1f, 0.07f, 0.35f, 1.0f, 2.0f};
    std::vector<Ticker*> tickers;
    std::vector<long> lastTickFrame(std::size(intervals), 0);
    for (size_t i = 0; i < std::size(intervals); ++i) {
        std::string name = "t";
        name += std::to_string(i);
        Ticker* t = add(name);
        const long expected = std::lround(180.0 / intervals[i]);
        t->onTick = [&lastTickFrame, i, expected](Ticker* self) {
            if (self->fires == expected) lastTickFrame[i] = eng::SceneManager::get().frame();
        };
        t->schedule(&Ticker::tick, intervals[i]);
        tickers.push_back(t);
    }
    const long start = eng::SceneManager::get().frame();
    frames(180 * 60);
    for (size_t i = 0; i < std::size(intervals); ++i) {
        SCOPED_TRACE(intervals[i]);
        const double expected = 180.0 / intervals[i];
        EXPECT_NEAR(tickers[i]->fires, expected, 1);
        EXPECT_FLOAT_EQ(tickers[i]->lastDt, intervals[i]);
    }
    // The 1800th tick of the 0.1 s timer lands at the end of the 180 seconds.
    ASSERT_NE(lastTickFrame[0], 0);
    EXPECT_NEAR(double(lastTickFrame[0] - start), 10800.0, 1.0);
}

TEST_F(SchedulerTest, TimersDueInOneFrameRunInSchedulingOrder) {
    Ticker* a = add("a");
    Ticker* b = add("b");
    Ticker* c = add("c");
    c->schedule(&Ticker::tick, 0.5f);
    a->schedule(&Ticker::tick, 0.5f);
    b->schedule(&Ticker::tick, 0.5f);
    c->scheduleUpdate();
    frames(15);
    // Rescheduling keeps the place in the order and the time gathered so far.
    c->schedule(&Ticker::tick, 0.5f);
    frames(15);
    EXPECT_EQ(a->lastFrame, c->lastFrame);
    EXPECT_EQ(b->lastFrame, c->lastFrame);
    std::vector<std::string> fired;
    for (const std::string& s : gLog)
        if (s != "c.update") fired.push_back(s);
    EXPECT_EQ(fired, (std::vector<std::string>{"c", "a", "b"}));
    // The per-frame update gets the frame's time.
    EXPECT_EQ(gLog.back(), "c.update");
    EXPECT_FLOAT_EQ(c->lastDt, 1.0f / 60.0f);
}

TEST_F(SchedulerTest, CallbacksMayChangeTheTimersSafely) {
    Ticker* once = add("once");
    Ticker* victim = add("victim");
    Ticker* spawner = add("spawner");
    once->onTick = [](Ticker* self) { self->unschedule(&Ticker::tick); };
    once->schedule(&Ticker::tick, 0);
    // A timer that unschedules a later one in the same frame: the later one does not fire.
    spawner->onTick = [victim](Ticker* self) {
        victim->unschedule(&Ticker::tick);
        self->schedule(&Ticker::other, 0);  // starts counting next frame
        self->unschedule(&Ticker::tick);
    };
    spawner->schedule(&Ticker::tick, 0);
    victim->schedule(&Ticker::tick, 0);
    frames(1);
    EXPECT_EQ(gLog, (std::vector<std::string>{"once", "spawner"}));
    frames(2);
    EXPECT_EQ(gLog,
              (std::vector<std::string>{"once", "spawner", "spawner.other", "spawner.other"}));
    EXPECT_EQ(once->fires, 1);
    EXPECT_EQ(victim->fires, 0);
}

TEST_F(SchedulerTest, UnscheduledAndRescheduledInOneFrameStartsAfresh) {
    Ticker* a = add("a");
    Ticker* b = add("b");
    a->schedule(&Ticker::tick, 0.5f);
    b->schedule(&Ticker::tick, 0.5f);
    frames(20);
    b->onTick = [a](Ticker*) {
        a->unschedule(&Ticker::tick);
        a->schedule(&Ticker::tick, 0.5f);
    };
    frames(10);  // both fire at 0.5 s; b throws a's timer away and schedules it anew
    EXPECT_EQ(gLog, (std::vector<std::string>{"a", "b"}));
    b->onTick = nullptr;
    // a's new timer sits behind b and only started counting the frame after: both fall due at
    // 1.0 s, b first.
    frames(30);
    EXPECT_EQ(gLog, (std::vector<std::string>{"a", "b", "b", "a"}));
}

TEST_F(SchedulerTest, NodeRemovedByItsOwnTimerStaysAliveUntilTheCallbackReturns) {
    Ticker* t = add("self");
    t->onTick = [](Ticker* self) {
        self->removeFromParent(true);
        // Still alive here (the scheduler holds it); touching it must be fine under ASan.
        self->setPosition(1, 2);
        gLog.push_back(self->isRunning() ? "running" : "gone");
    };
    t->schedule(&Ticker::tick, 0);
    t->scheduleUpdate();
    frames(3);
    EXPECT_EQ(gLog, (std::vector<std::string>{"self", "gone"}));
    EXPECT_EQ(eng::Scheduler::get().timerCount(), 0);
}

TEST_F(SchedulerTest, TimersOfANodeOffStageAreHeldUntilItEnters) {
    auto off = eng::makeRef<Ticker>("off");
    off->schedule(&Ticker::tick, 0.1f);
    frames(60);
    EXPECT_EQ(off->fires, 0);
    layer->addChild(off.get());
    frames(6);
    EXPECT_EQ(off->fires, 1);
    // Leaving the stage without cleanup holds the timer with its time; coming back resumes it.
    off->removeFromParent(false);
    frames(60);
    EXPECT_EQ(off->fires, 1);
    EXPECT_TRUE(off->isScheduled(&Ticker::tick));
    layer->addChild(off.get());
    frames(6);
    EXPECT_EQ(off->fires, 2);
    off->removeFromParent(true);
    EXPECT_FALSE(off->isScheduled(&Ticker::tick));
}

TEST_F(SchedulerTest, IntervalShorterThanAFrameFiresOncePerFrame) {
    Ticker* t = add("fast");
    t->schedule(&Ticker::tick, 0.001f);
    frames(60);
    EXPECT_EQ(t->fires, 60);
}

}  // namespace
}  // namespace engine_test
