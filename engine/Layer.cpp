/*
 * Keeps a layer's touch registration in step with two conditions, touch being enabled and the node
 * running. Entering the stage, or enabling touch while on it, registers through the virtual hook;
 * leaving, disabling or destruction removes the layer.
 */
#include "engine/Layer.h"

#include "engine/Touch.h"

namespace eng {

Ref<Layer> Layer::create() {
    Ref<Layer> layer = makeRef<Layer>();
    if (!layer->init()) return nullptr;
    return layer;
}

Layer::Layer() {
    contentSize_ = kDesignSize;
    anchor_ = {0.5f, 0.5f};
    // Position then places the bottom-left corner, while scale and rotation still pivot on the
    // centre.
    ignoreAnchor_ = true;
}

Layer::~Layer() {
    TouchDispatcher::get().removeDelegate(this);
}

bool Layer::init() {
    return Node::init();
}

void Layer::onEnter() {
    // Registers before Node::onEnter lets the children enter and register themselves.
    if (touchEnabled_) registerWithTouchDispatcher();
    Node::onEnter();
}

void Layer::onExit() {
    // Also drops a registration the layer made by hand: nothing off stage takes touches.
    TouchDispatcher::get().removeDelegate(this);
    Node::onExit();
}

void Layer::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    // Off stage only the flag changes; onEnter reads it later.
    if (!running_) return;
    if (enabled)
        registerWithTouchDispatcher();
    else
        TouchDispatcher::get().removeDelegate(this);
}

void Layer::registerWithTouchDispatcher() {
    TouchDispatcher::get().addStandardDelegate(this);
}

bool Layer::touchBegan(Touch*) {
    return false;
}
void Layer::touchMoved(Touch*) {}
void Layer::touchEnded(Touch*) {}
void Layer::touchCancelled(Touch*) {}
void Layer::touchesBegan(const std::vector<Touch*>&) {}
void Layer::touchesMoved(const std::vector<Touch*>&) {}
void Layer::touchesEnded(const std::vector<Touch*>&) {}
void Layer::touchesCancelled(const std::vector<Touch*>&) {}

}  // namespace eng
