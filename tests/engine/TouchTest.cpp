/*
 * Logs handler callbacks in one shared list and compares it with the expected order of touch
 * delivery. Handlers are switched on, added to the stage layer and registered with the global
 * dispatcher as targeted or standard; a tap or an explicit began and ended pair then runs through
 * it. The later tests change the layer's children from inside a callback, so the log also shows
 * which handlers a running event still reaches.
 */
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Touch.h"
#include "tests/engine/EngineFixture.h"

namespace engine_test {
namespace {

std::vector<std::string> gCalls;

// A layer that registers as a targeted handler (or a standard one with priority "standard").
class Handler : public eng::Layer {
  public:
    Handler(std::string name, int priority, bool swallows, bool claims, bool standard = false)
        : name_(std::move(name)),
          priority_(priority),
          swallows_(swallows),
          claims_(claims),
          standard_(standard) {}
    void registerWithTouchDispatcher() override {
        // A standard handler registers without priority_ and swallows_, so those two have no
        // effect on it.
        if (standard_)
            eng::TouchDispatcher::get().addStandardDelegate(this);
        else
            eng::TouchDispatcher::get().addTargetedDelegate(this, priority_, swallows_);
    }
    bool touchBegan(eng::Touch*) override {
        gCalls.push_back(name_ + ".began");
        if (onBegan) onBegan(this);
        // Read after onBegan, which may have removed this handler from its layer, so the object
        // must outlive the call.
        return claims_;
    }
    void touchEnded(eng::Touch*) override { gCalls.push_back(name_ + ".ended"); }
    void touchesBegan(const std::vector<eng::Touch*>& t) override {
        gCalls.push_back(name_ + ".touchesBegan" + std::to_string(t.size()));
    }
    void touchesEnded(const std::vector<eng::Touch*>& t) override {
        gCalls.push_back(name_ + ".touchesEnded" + std::to_string(t.size()));
    }
    std::function<void(Handler*)> onBegan;

  private:
    std::string name_;
    int priority_;
    bool swallows_, claims_, standard_;
};

class TouchTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        gCalls.clear();
        layer = stage();
    }
    // The layer keeps the handler once h is released; the returned pointer is borrowed and holds
    // only while something still owns the handler.
    Handler* add(eng::Ref<Handler> h) {
        h->setTouchEnabled(true);
        layer->addChild(h.get());
        return h.get();
    }
    eng::Layer* layer = nullptr;
};

struct DispatchCase {
    const char* name;
    bool lowSwallows, lowClaims;
    std::vector<std::string> calls;
};

// googletest finds this by argument type, so it has to stay in DispatchCase's namespace.
void PrintTo(const DispatchCase& c, std::ostream* os) {
    *os << c.name;
}

class TouchDispatch : public TouchTest, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(TouchDispatch, TargetedByPriorityThenStandardGetsWhatIsLeft) {
    const DispatchCase& c = GetParam();
    // Registered high priority first, to show that priority and not registration decides.
    add(eng::makeRef<Handler>("high", 5, false, true));
    add(eng::makeRef<Handler>("std", 0, false, false, true));
    // Added last but called first: lower numbers come first, so -128 precedes 5. The 0 given to
    // std doesn't place it between them, since standard handlers follow the targeted ones.
    add(eng::makeRef<Handler>("low", -128, c.lowSwallows, c.lowClaims));
    tap({10, 10});
    EXPECT_EQ(gCalls, c.calls);
    EXPECT_EQ(eng::TouchDispatcher::get().activeTouchCount(), 0);
}

// Swallowing takes both flags: in Declined, low would swallow but doesn't claim, so the touch goes
// on to high and std, and low gets no ended call. The case names become test names, so they can't
// contain spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, TouchDispatch,
    ::testing::Values(DispatchCase{"SwallowedByTheFirst", true, true, {"low.began", "low.ended"}},
                      DispatchCase{"ClaimedWithoutSwallowing",
                                   false,
                                   true,
                                   {"low.began", "high.began", "std.touchesBegan1", "low.ended",
                                    "high.ended", "std.touchesEnded1"}},
                      DispatchCase{"Declined",
                                   true,
                                   false,
                                   {"low.began", "high.began", "std.touchesBegan1", "high.ended",
                                    "std.touchesEnded1"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(TouchTest, HandlersChangedDuringAnEventTakeEffectAfterIt) {
    Handler* first = add(eng::makeRef<Handler>("first", 1, false, false));
    Handler* second = add(eng::makeRef<Handler>("second", 2, false, false));
    auto late = eng::makeRef<Handler>("late", 0, true, true);
    late->setTouchEnabled(true);
    first->onBegan = [&](Handler*) {
        // Added now, it does not see this touch even with the best priority.
        if (!late->getParent()) layer->addChild(late.get());
        // Removed now, it is not called again.
        second->removeFromParent(true);
    };
    eng::TouchDispatcher::get().touchesBegan({{1, {5, 5}}});
    EXPECT_EQ(gCalls, std::vector<std::string>{"first.began"});
    eng::TouchDispatcher::get().touchesEnded({{1, {5, 5}}});
    gCalls.clear();
    // Now late comes first with priority 0 and swallows the tap, so first isn't called and its
    // onBegan doesn't run again.
    tap({5, 5});
    EXPECT_EQ(gCalls, (std::vector<std::string>{"late.began", "late.ended"}));
}

TEST_F(TouchTest, HandlerRemovedByItsOwnCallbackSurvivesTheCall) {
    Handler* h = nullptr;
    {
        // ref ends with this block, so the test keeps no reference and the handler's survival
        // rests on the engine.
        auto ref = eng::makeRef<Handler>("self", 1, true, true);
        h = add(ref);
    }
    h->onBegan = [](Handler* self) {
        self->removeFromParent(true);
        gCalls.push_back(self->isRunning() ? "running" : "off stage");
    };
    tap({1, 1});
    // The handler claims the touch, yet no self.ended follows because it was removed during began.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"self.began", "off stage"}));
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace engine_test
