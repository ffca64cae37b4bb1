/*
 * Walks the commands once and counts each quad that cannot join the run of the command before it.
 */
#include "engine/DrawList.h"

#include "engine/Sprite.h"

namespace eng {

int DrawList::textureRuns() const {
    int runs = 0;
    const DrawCommand* previous = nullptr;
    const Texture* previousSource = nullptr;
    for (const DrawCommand& cmd : commands) {
        const Texture* source = nullptr;
        if (cmd.kind == DrawCommand::Kind::Quad && cmd.texture) {
            Rect unused;
            source = cmd.texture->drawnFrom(cmd.texRect, unused);
        }
        if (cmd.kind == DrawCommand::Kind::Quad) {
            // Any other command ends a run: quads A, A, B count two, and quad A, text, quad A also
            // two.
            const bool continues =
                previous && previous->kind == DrawCommand::Kind::Quad && previousSource == source;
            if (!continues) ++runs;
        }
        previous = &cmd;
        previousSource = source;
    }
    return runs;
}

}  // namespace eng
