/*
 * Makes nodes that draw sprites of one shared texture under a common batch id. Children are vetted
 * against that texture, and visit() stamps the id on the quads after the ordinary node traversal
 * has produced them.
 */
#include <string>

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

namespace eng {

namespace {
int gNextBatchId = 1;
}

Ref<SpriteBatch> SpriteBatch::create(const std::string& file) {
    return createWithTexture(TextureCache::get().addImage(file));
}

Ref<SpriteBatch> SpriteBatch::createWithTexture(Texture* texture) {
    Ref<SpriteBatch> batch = makeRef<SpriteBatch>();
    if (!batch->init()) return nullptr;
    batch->texture_ = texture;
    return batch;
}

SpriteBatch::SpriteBatch() : batchId_(gNextBatchId++) {}

bool SpriteBatch::acceptsChild(const Node* child) const {
    auto* sprite = dynamic_cast<const Sprite*>(child);
    // Compared by address: a sprite holding another texture object of the same file, say one
    // loaded after a purge, is refused. A batch without a texture takes only sprites without one.
    if (sprite && sprite->getTexture() == texture_.get()) return true;
    logWarning("sprite batch of \"" + (texture_ ? texture_->file() : std::string()) +
               "\": refused a child that is not a sprite of its image");
    return false;
}

void SpriteBatch::visit(DrawList& out, const Transform& parentToWorld) {
    if (!visible_) return;
    // Commands before this index belong to nodes drawn earlier and keep their ids: with 10 in the
    // list and 3 added, only 10 to 12 are stamped.
    const size_t first = out.commands.size();
    Node::visit(out, parentToWorld);
    // Everything the children drew goes out as this batch's one run.
    for (size_t i = first; i < out.commands.size(); ++i)
        if (out.commands[i].kind == DrawCommand::Kind::Quad) out.commands[i].batchId = batchId_;
}

}  // namespace eng
