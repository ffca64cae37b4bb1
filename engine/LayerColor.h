// A layer filled with one colour.
#pragma once

#include "engine/Layer.h"

namespace eng {

// A layer filled with a colour; opacity is the colour's alpha.
class LayerColor : public Layer {
  public:
    // Screen-sized layer of colour c (its alpha becomes the opacity).
    static Ref<LayerColor> create(Color4 c);
    const char* typeName() const override { return "ColorLayer"; }
    void draw(DrawList& out, const Transform& nodeToWorld) override;
};

}  // namespace eng
