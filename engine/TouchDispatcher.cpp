/*
 * Passes finger events to layers in two ways. Targeted handlers are offered each touch singly, in
 * ascending priority, and may claim and swallow it; what is left goes to the standard handlers as
 * one batch. The public touch calls differ just in the phase they hand to Impl::dispatch. While an
 * event is running, registrations wait in pendingAdds and removals only mark their entry, and
 * settle applies both once the outermost event is over.
 */
#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "engine/Layer.h"
#include "engine/Touch.h"

namespace eng {

struct TouchDispatcher::Impl {
    struct Handler {
        // Not owned: the layer must be removed from the dispatcher before it is destroyed.
        Layer* layer;
        int priority;
        bool swallows;
        bool targeted;
        unsigned order;
        bool alive = true;
        std::set<int> claimed;  // targeted only: ids of the touches this handler took
    };
    std::vector<Handler> targeted, standard;
    std::vector<Handler> pendingAdds;
    // Owns the Touch of each finger that is down, by id. Handlers get raw pointers to these, which
    // end with the event that ends or cancels the touch.
    std::map<int, std::unique_ptr<Touch>> touches;
    unsigned nextOrder = 0;
    // A depth rather than a flag, since a handler may set off another event from inside its
    // callback; the lists must not shrink until the outermost one returns to 0.
    int dispatching = 0;

    // Entries marked dead do not count, so a layer removed during an event can register again
    // within that same event.
    static bool registered(const std::vector<Handler>& list, const Layer* layer) {
        return std::any_of(list.begin(), list.end(),
                           [layer](const Handler& h) { return h.alive && h.layer == layer; });
    }

    void insert(Handler h) {
        if (h.targeted) {
            // Ascending priority, registration order within one priority.
            auto at = std::upper_bound(
                targeted.begin(), targeted.end(), h,
                [](const Handler& x, const Handler& y) { return x.priority < y.priority; });
            // Example: with priorities 0, 1, 1, 5 a new 1 goes in front of the 5, the first entry
            // greater than it, and so behind the older ones.
            targeted.insert(at, std::move(h));
        } else {
            standard.push_back(std::move(h));
        }
    }

    // A layer has one live registration across all three lists. A second call is ignored, even
    // with another priority or kind; to change either, remove the layer first.
    void add(Handler h) {
        if (registered(targeted, h.layer) || registered(standard, h.layer) ||
            registered(pendingAdds, h.layer))
            return;
        h.order = nextOrder++;
        if (dispatching)
            pendingAdds.push_back(std::move(h));
        else
            insert(std::move(h));
    }

    // Call this only with no event running, because dispatch walks the lists by index. The dead go
    // first, then the waiting handlers move in; one that was added and removed within the same
    // event is dropped by the alive check.
    void settle() {
        auto dead = [](const Handler& h) { return !h.alive; };
        targeted.erase(std::remove_if(targeted.begin(), targeted.end(), dead), targeted.end());
        standard.erase(std::remove_if(standard.begin(), standard.end(), dead), standard.end());
        std::vector<Handler> adds;
        adds.swap(pendingAdds);
        for (Handler& h : adds)
            if (h.alive) insert(std::move(h));
    }

    enum class Phase { Began, Moved, Ended, Cancelled };

    // First gathers the Touch objects, then offers each to the targeted handlers, then sends the
    // unswallowed ones to the standard handlers. Moves, ends and cancels for an unknown id are
    // skipped, so a repeated end does nothing.
    void dispatch(Phase phase, const std::vector<std::pair<int, Point>>& input) {
        if (phase == Phase::Began) {
            // A finger that never reported its end is cancelled before the new one begins, so
            // its holder lets it go the way it lets go of any cancelled touch: a menu that was
            // still tracking it would otherwise refuse every later touch.
            std::vector<std::pair<int, Point>> stale;
            for (const auto& entry : input) {
                auto it = touches.find(entry.first);
                // Passes the last known location, as the cancel has no newer one to report.
                if (it != touches.end()) stale.emplace_back(entry.first, it->second->getLocation());
            }
            if (!stale.empty()) dispatch(Phase::Cancelled, stale);
        }
        std::vector<Touch*> event;
        for (const auto& [id, p] : input) {
            auto it = touches.find(id);
            if (phase == Phase::Began) {
                // A finger that never reported its end is replaced by the new one, and the
                // handler that held the old one lets it go.
                if (it != touches.end())
                    for (auto* list : {&targeted, &pendingAdds})
                        for (Handler& h : *list) h.claimed.erase(id);
                touches[id] = std::make_unique<Touch>(id, p);
                event.push_back(touches[id].get());
            } else if (it != touches.end()) {
                it->second->moveTo(p);
                event.push_back(it->second.get());
            }
        }
        if (event.empty()) return;
        ++dispatching;
        std::vector<Touch*> unswallowed;
        for (Touch* touch : event) {
            bool swallowed = false;
            // Index loop: handlers added meanwhile wait in pendingAdds, removed ones are marked.
            for (size_t i = 0; i < targeted.size() && !swallowed; ++i) {
                if (!targeted[i].alive) continue;
                // Holds the layer through its callback, which may remove it from the scene and
                // drop the last other reference.
                Ref<Layer> keep(targeted[i].layer);
                const int id = touch->getId();
                bool claimedNow = false;
                if (phase == Phase::Began) {
                    // The entry is checked again after the callback, which may have removed its
                    // own handler. In that case no claim is recorded and the touch travels on to
                    // the next handler.
                    if (keep->touchBegan(touch) && i < targeted.size() && targeted[i].alive) {
                        targeted[i].claimed.insert(id);
                        claimedNow = true;
                    }
                } else if (targeted[i].claimed.count(id)) {
                    claimedNow = true;
                    // The claim goes before the callback, so an event set off from inside it no
                    // longer finds this handler holding the finger.
                    if (phase == Phase::Ended || phase == Phase::Cancelled)
                        targeted[i].claimed.erase(id);
                    if (phase == Phase::Moved)
                        keep->touchMoved(touch);
                    else if (phase == Phase::Ended)
                        keep->touchEnded(touch);
                    else
                        keep->touchCancelled(touch);
                }
                // Swallowing needs a claim: a swallowing handler that declined the touch at its
                // start does not block it later. A claim without swallowing lets lower handlers
                // see the touch too.
                if (claimedNow && i < targeted.size() && targeted[i].swallows) swallowed = true;
            }
            // Example: fingers 1 and 2 land together and a swallowing handler takes 1; the
            // standard handlers then get a batch with 2 alone.
            if (!swallowed) unswallowed.push_back(touch);
        }
        if (!unswallowed.empty()) {
            for (size_t i = 0; i < standard.size(); ++i) {
                if (!standard[i].alive) continue;
                Ref<Layer> keep(standard[i].layer);
                switch (phase) {
                    case Phase::Began:
                        keep->touchesBegan(unswallowed);
                        break;
                    case Phase::Moved:
                        keep->touchesMoved(unswallowed);
                        break;
                    case Phase::Ended:
                        keep->touchesEnded(unswallowed);
                        break;
                    case Phase::Cancelled:
                        keep->touchesCancelled(unswallowed);
                        break;
                }
            }
        }
        --dispatching;
        // Touches are destroyed only after the last callback, since event and unswallowed point at
        // them.
        if (phase == Phase::Ended || phase == Phase::Cancelled)
            for (Touch* t : event) touches.erase(t->getId());
        if (!dispatching) settle();
    }
};

TouchDispatcher::TouchDispatcher() : impl_(new Impl) {}

TouchDispatcher::~TouchDispatcher() {
    delete impl_;
}

void TouchDispatcher::addTargetedDelegate(Layer* handler, int priority, bool swallows) {
    if (!handler) return;
    // The 0 for order is filled in by add.
    Impl::Handler h{handler, priority, swallows, true, 0, true, {}};
    impl_->add(std::move(h));
}

void TouchDispatcher::addStandardDelegate(Layer* handler) {
    if (!handler) return;
    Impl::Handler h{handler, 0, false, false, 0, true, {}};
    impl_->add(std::move(h));
}

void TouchDispatcher::removeDelegate(Layer* handler) {
    // A removed handler is never called again, even later in the current event; the lists
    // themselves shrink once the event is over.
    for (auto* list : {&impl_->targeted, &impl_->standard, &impl_->pendingAdds})
        for (Impl::Handler& h : *list)
            if (h.layer == handler) {
                h.alive = false;
                h.claimed.clear();
            }
    if (!impl_->dispatching) impl_->settle();
}

void TouchDispatcher::removeAllDelegates() {
    for (auto* list : {&impl_->targeted, &impl_->standard, &impl_->pendingAdds})
        for (Impl::Handler& h : *list) h.alive = false;
    if (!impl_->dispatching) impl_->settle();
}

// Outside an event the fingers are forgotten without a cancel call, as no handler is left to hear
// it. During one the touches stay, because the running dispatch still points at them.
void TouchDispatcher::reset() {
    removeAllDelegates();
    if (!impl_->dispatching) impl_->touches.clear();
}

void TouchDispatcher::touchesBegan(const std::vector<std::pair<int, Point>>& touches) {
    impl_->dispatch(Impl::Phase::Began, touches);
}

void TouchDispatcher::touchesMoved(const std::vector<std::pair<int, Point>>& touches) {
    impl_->dispatch(Impl::Phase::Moved, touches);
}

void TouchDispatcher::touchesEnded(const std::vector<std::pair<int, Point>>& touches) {
    impl_->dispatch(Impl::Phase::Ended, touches);
}

void TouchDispatcher::touchesCancelled(const std::vector<std::pair<int, Point>>& touches) {
    impl_->dispatch(Impl::Phase::Cancelled, touches);
}

// Counts fingers whether or not a handler claimed them; inside an end callback the ending finger
// is still included.
int TouchDispatcher::activeTouchCount() const {
    return int(impl_->touches.size());
}

}  // namespace eng
