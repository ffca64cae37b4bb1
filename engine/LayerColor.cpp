#include "engine/Node.h"

namespace eng {

Ref<LayerColor> LayerColor::create(Color4 c) {
    Ref<LayerColor> layer = makeRef<LayerColor>();
    if (!layer->init()) return nullptr;
    layer->color_ = {c.r, c.g, c.b};
    layer->opacity_ = c.a;
    return layer;
}

void LayerColor::draw(DrawList& out, const Transform& nodeToWorld) {
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::SolidQuad;
    const float w = contentSize_.width, h = contentSize_.height;
    cmd.corners[0] = nodeToWorld.apply({0, 0});
    cmd.corners[1] = nodeToWorld.apply({w, 0});
    cmd.corners[2] = nodeToWorld.apply({w, h});
    cmd.corners[3] = nodeToWorld.apply({0, h});
    cmd.color = {color_.r, color_.g, color_.b, opacity_};
    out.commands.push_back(std::move(cmd));
}

}  // namespace eng
