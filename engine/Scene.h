// The root of a screen.
#pragma once

#include "engine/Node.h"

namespace eng {

// Root of a screen. Screen-sized, anchor ignored for position.
class Scene : public Node {
  public:
    static Ref<Scene> create();
    Scene();
    const char* typeName() const override { return "Scene"; }
};

}  // namespace eng
