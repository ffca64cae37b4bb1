/*
 * Draws a layer as one solid quad over its content size, using the node colour and opacity that
 * create() fills in.
 */
#include "engine/LayerColor.h"

namespace eng {

Ref<LayerColor> LayerColor::create(Color4 c) {
    Ref<LayerColor> layer = makeRef<LayerColor>();
    if (!layer->init()) return nullptr;
    layer->color_ = {c.r, c.g, c.b};
    layer->opacity_ = c.a;
    return layer;
}

void LayerColor::draw(DrawList& out, const Transform& nodeToWorld) {
    DrawCommand cmd = contentQuad(DrawCommand::Kind::SolidQuad, nodeToWorld);
    out.commands.push_back(std::move(cmd));
}

}  // namespace eng
