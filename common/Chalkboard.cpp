/*
 * Places the backdrop with its anchor at the bottom-left corner, so the enlarged picture grows up
 * and to the right.
 */
#include "common/Chalkboard.h"

#include "engine/Sprite.h"

namespace common {

eng::Sprite* addChalkboard(eng::Node* layer) {
    eng::Ref<eng::Sprite> board = eng::Sprite::create("ob_chalkboard_blank.png");
    board->setScale(1.36f);
    board->setAnchorPoint({0, 0});
    board->setPosition(0, 0);
    layer->addChild(board.get(), 0);
    return board.get();
}

}  // namespace common
