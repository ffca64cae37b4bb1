// The action manager: runs the actions of every node, in the order they were added.
#pragma once

#include <vector>

#include "engine/Node.h"

namespace eng {

// Runs the actions of every node.
class ActionManager {
  public:
    static ActionManager& get();
    void add(Action* action, Node* target, bool paused);
    void remove(Action* action);
    void removeAll(Node* target);
    // Drops the actions of a node that is being destroyed, without calling their stop().
    void forgetTarget(Node* target);
    int count(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void update(float dt);

    struct Entry {
        Ref<Action> action;
        Node* target;
        bool alive = true;
        bool paused = false;
        bool fresh = true;
    };

  private:
    void compact();
    std::vector<Entry> entries_;
    bool updating_ = false;
};

}  // namespace eng
