/*
 * Counts texture runs by comparing each quad with the command just before it.
 */
#include "engine/DrawList.h"

namespace eng {

int DrawList::textureRuns() const {
    int runs = 0;
    const DrawCommand* previous = nullptr;
    for (const DrawCommand& cmd : commands) {
        if (cmd.kind == DrawCommand::Kind::Quad) {
            const bool continues = previous && previous->kind == DrawCommand::Kind::Quad &&
                                   previous->texture == cmd.texture;
            if (!continues) ++runs;
        }
        // Non-quads are remembered too, so quad A, text, quad A counts two runs.
        previous = &cmd;
    }
    return runs;
}

}  // namespace eng
